// The words of an alert, and the settings' spellings of its rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "alerts/alert_schedule.h"
#include "astronomy/time_zone.h"

namespace orbilane {

// "Rahu Kalam in 10 min", "♃ Jupiter Hora in 5 min"; with no lead time,
// "Rahu Kalam now".
std::string alert_summary(const Alert& alert);

// "11:51 AM to 1:01 PM · Pune" (sunrise: "6:45 AM · Pune"), in the zone and
// clock format of the window; without a place, the times alone.
std::string alert_body(const Alert& alert, const ZoneId& zone, bool clock_24h,
                       std::string_view place);

// "sunrise" → AlertPeriod::sunrise; nothing for a word it does not know.
std::optional<AlertPeriod> alert_period_named(std::string_view word);

// A local time "HH:MM" (00:00 to 23:59, two digits each), as quiet hours
// are written.
std::optional<ClockMinute> parse_clock_minute(std::string_view text);
// And back: "06:05".
std::string clock_minute_text(ClockMinute clock);

}  // namespace orbilane
