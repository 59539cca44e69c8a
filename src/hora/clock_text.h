// How every schedule text writes clock times, zones, dates, weekdays and
// durations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "astronomy/time_zone.h"
#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"
#include "hora/hora_day.h"

namespace orbilane {

inline bool clock_24h_of(ClockFormat format) {
  return format == ClockFormat::hour24;
}

// "06:05" / "18:40" (24-hour) or "6:05 AM" / "12:00 PM" (12-hour), plus " EDT"
// with with_zone. The local time carries the zone's full offset, seconds
// included; the seconds of the result are then dropped, never rounded.
std::string format_clock_time(UtcDateTime instant, const ZoneId& zone, bool clock_24h,
                              bool with_zone);
// The same hour and minute without AM/PM and without zone: "06:05" or "6:05".
std::string format_compact_time(UtcDateTime instant, const ZoneId& zone, bool clock_24h);
// The database's abbreviation at the instant ("EST", "+0530"); when it has
// none, "UTC+05:30" style text from the offset.
std::string zone_abbreviation(UtcDateTime instant, const ZoneId& zone);
// "UTC+05:30": the sign (+ also for zero), then the hours and minutes of the
// absolute offset; leftover seconds are dropped.
std::string utc_offset_text(std::int32_t offset_seconds);
// True when the zone's total offset at the day's sunrise differs from that at
// its next sunrise; texts of such a day put the zone after every clock time.
bool offset_changes_within(const HoraDay& day);
// "59 min 48 s"; negative counts as 0.
std::string format_min_sec(std::int64_t seconds);
// "Mon" .. "Sun" for Monday = 0 .. Sunday = 6.
std::string_view weekday_abbreviation(int weekday);
// "2026-03-05".
std::string format_date(CivilDate date);

}  // namespace orbilane
