// The one instant type the engines exchange: a UTC calendar date, the second
// of that day and the nanoseconds. Local times never travel in this type; they
// exist only where a clock is read or a time is written for a person.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

#include "astronomy/civil_date.h"

namespace orbilane {

inline constexpr std::int64_t SECONDS_PER_DAY = 86400;

struct UtcDateTime {
  CivilDate date;
  std::uint32_t seconds_of_day = 0;  // 0..86399
  std::uint32_t nanoseconds = 0;     // 0..999'999'999

  // Date first, then seconds, then nanoseconds (the member order).
  auto operator<=>(const UtcDateTime&) const = default;

  unsigned hour() const { return seconds_of_day / 3600; }
  unsigned minute() const { return seconds_of_day % 3600 / 60; }
  unsigned second() const { return seconds_of_day % 60; }
};

// The neighbouring dates, or the same date at either end of the supported
// calendar (-32767-01-01 .. 32767-12-31).
CivilDate next_date(CivilDate date);
CivilDate previous_date(CivilDate date);

// The date at 00:00:00 UTC.
UtcDateTime midnight_of(CivilDate date);
// The date at hour:minute:second UTC; out-of-range fields carry into the
// following days (hour 24 is midnight of the next date).
UtcDateTime utc_at(CivilDate date, unsigned hour, unsigned minute, unsigned second);

// Moves an instant by a signed number of whole seconds, keeping its
// nanoseconds. Results are kept within the years -32767..32767 (saturating),
// which no real computation comes near.
UtcDateTime add_seconds(UtcDateTime instant, std::int64_t seconds);
inline UtcDateTime add_minutes(UtcDateTime instant, std::int64_t minutes) {
  return add_seconds(instant, minutes * 60);
}
inline UtcDateTime add_hours(UtcDateTime instant, std::int64_t hours) {
  return add_seconds(instant, hours * 3600);
}
inline UtcDateTime add_days(UtcDateTime instant, std::int64_t days) {
  return add_seconds(instant, days * 86400);
}

// later - earlier in whole seconds, truncated toward zero (so 1.9 s gives 1
// and -1.9 s gives -1).
std::int64_t difference_seconds(UtcDateTime later, UtcDateTime earlier);

// Seconds since 1970-01-01T00:00:00Z, nanoseconds dropped.
std::int64_t unix_seconds(UtcDateTime instant);
UtcDateTime from_unix_seconds(std::int64_t seconds);

UtcDateTime from_time_point(std::chrono::system_clock::time_point point);
std::chrono::system_clock::time_point to_time_point(UtcDateTime instant);

// "YYYY-MM-DD": the year zero-padded to four digits (a negative year keeps its
// minus sign before the four digits), the month and the day to two.
std::string format_civil_date(CivilDate date);

}  // namespace orbilane
