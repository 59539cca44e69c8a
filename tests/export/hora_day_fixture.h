// Hand-built Hora days for the export tests: fixed Hora lengths and equal
// Sub-Horas, so every expected time can be worked out on paper and the
// exports are tested apart from the sunrise series.
#pragma once

#include <cstdint>
#include <string_view>

#include "astronomy/civil_date.h"
#include "astronomy/engine_config.h"
#include "astronomy/time_zone.h"
#include "astronomy/utc_date_time.h"
#include "hora/hora_day.h"

namespace orbilane::testing {

struct DayShape {
  CivilDate date;
  std::string_view zone;
  UtcDateTime sunrise;
  std::int64_t day_hora_seconds = 3600;
  std::int64_t night_hora_seconds = 3600;
  std::uint64_t sub_horas_per_hora = 6;
};

inline HoraDay make_hora_day(const DayShape& shape) {
  EngineConfig config;
  config.zone = ZoneId::from_name(shape.zone);
  config.sub_horas_per_hora = static_cast<std::uint32_t>(shape.sub_horas_per_hora);
  const UtcDateTime sunset = add_seconds(shape.sunrise, 12 * shape.day_hora_seconds);
  const UtcDateTime next_sunrise = add_seconds(sunset, 12 * shape.night_hora_seconds);
  HoraDay day = assemble_hora_day(shape.date, shape.sunrise, sunset, next_sunrise, config);
  // The engine always gives at least one Sub-Hora; a count of 0 here stands
  // for the empty lists an exporter must still cope with.
  if (shape.sub_horas_per_hora == 0) {
    for (Hora& hora : day.horas) hora.sub_horas.clear();
  }
  return day;
}

// Thursday 2026-03-05 in Kolkata (IST, no daylight saving): sunrise 06:15
// (00:45 UTC), every Hora 3600 s, by default six Sub-Horas of 600 s. The
// first Hora is Jupiter's; the seventh (index 6) Saturn's.
inline HoraDay kolkata_day(std::uint64_t sub_horas = 6) {
  return make_hora_day(
      {{2026, 3, 5}, "Asia/Kolkata", utc_at({2026, 3, 5}, 0, 45, 0), 3600, 3600, sub_horas});
}

}  // namespace orbilane::testing
