// The day's Hora and Sub-Hora transitions as a TradingView Pine Script v5
// indicator: a solid line per Hora start and a dotted line per later Sub-Hora
// start, at absolute UTC milliseconds so the chart's exchange zone does not
// matter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "astronomy/utc_date_time.h"
#include "hora/hora_day.h"

namespace orbilane {

// Whole seconds since 1970-01-01T00:00:00Z times 1000 plus the whole
// milliseconds of the nanoseconds (negative before 1970).
std::int64_t epoch_millis(UtcDateTime instant);

// The whole script, lines ended by line feeds: a fixed head, one block per
// Hora and a fixed tail. It cannot fail.
std::string pine_script_text(const HoraDay& day, std::string_view location_name);

}  // namespace orbilane
