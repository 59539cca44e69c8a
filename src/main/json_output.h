// The JSON form of the print modes: one object per run, for scripts. Every
// instant appears both as local ISO 8601 time with its UTC offset and as Unix
// seconds, so a reader needs neither a zone database nor our clock texts;
// names and numbers are plain values rather than formatted text.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "astronomy/engine_config.h"
#include "astronomy/sun_times.h"
#include "astronomy/time_zone.h"
#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"
#include "hora/hora_day.h"
#include "main/print_modes.h"

namespace orbilane {

// Keys stay in the order they are written, which reads better than sorted.
using Json = nlohmann::ordered_json;

// "2026-03-05T09:15:02-05:00": the wall clock in the zone, whole seconds,
// and the offset in force (with its seconds when it has any, as the local
// mean times of old dates do).
std::string iso_8601(UtcDateTime instant, const ZoneId& zone);

// {"iso": ..., "unix": ...}
Json instant_json(UtcDateTime instant, const ZoneId& zone);

// The location the computation used: the clamped coordinates and the zone
// actually found (an unknown name falls back to America/New_York).
Json location_json(const AppSettings& settings, const EngineConfig& config);

// A Hora with its number, day or night, lord, start, end and Sub-Horas.
Json hora_json(const Hora& hora, const ZoneId& zone);
// A Sub-Hora with its number within its Hora, lord, start and end.
Json sub_hora_json(const SubHora& sub_hora, const ZoneId& zone);

// Writes the object and one line feed to standard output; status 0.
int print_json(const PrintContext& context, const Json& object);

// {"error": message} on standard output, where a script reading the JSON
// looks for it; status 1.
int report_polar_day_json(const PrintContext& context, const PolarDayError& error);

}  // namespace orbilane
