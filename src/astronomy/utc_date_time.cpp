/*
 * Does calendar arithmetic by turning a date into a count of days from 1970-01-01, working on
 * plain integers and turning the count back into a date. Shifting an instant and building one from
 * a clock reading both end in the same helper, which carries surplus seconds into days and
 * saturates at the calendar's ends. Unix seconds and system clock readings become instants through
 * that same shift, starting from the epoch.
 */
#include "astronomy/utc_date_time.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace orbilane {
namespace {

constexpr std::int64_t NANOS_PER_SECOND = 1'000'000'000;

// Days since 1970-01-01 (H. Hinnant's algorithm), usable in constant
// expressions so that instants built during static initialisation see the
// bounds below already set.
constexpr std::int64_t constant_days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last.
  y -= m <= 2;
  // Subtracting 399 makes the truncating division round down: year -1 gives era -1 and year-of-era
  // 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // The fraction gives the days before a month counted from March: April is 1, and (153 + 2) / 5 =
  // 31.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The span the calendar helpers handle: -32767-01-01 .. 32767-12-31.
constexpr std::int64_t FIRST_DAY = constant_days_from_civil(-32767, 1, 1);
constexpr std::int64_t LAST_DAY = constant_days_from_civil(32767, 12, 31);
static_assert(constant_days_from_civil(1970, 1, 1) == 0);
static_assert(constant_days_from_civil(2000, 3, 1) == 11017);

// Rounds toward minus infinity where `/` rounds toward zero: -1 over 86400 gives -1, not 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Instant from a day count and a (possibly out-of-range) second of that day,
// saturating at the ends of the supported calendar.
UtcDateTime from_day_and_seconds(std::int64_t day, std::int64_t second, std::uint32_t nanos) {
  // A second of -1 gives carry -1 and becomes 86399 of the previous day.
  const std::int64_t carry = floor_div(second, SECONDS_PER_DAY);
  second -= carry * SECONDS_PER_DAY;
  if (day > LAST_DAY - carry) {
    return UtcDateTime{civil_from_days(LAST_DAY), 86399, nanos};
  }
  if (day < FIRST_DAY - carry) {
    return UtcDateTime{civil_from_days(FIRST_DAY), 0, nanos};
  }
  return UtcDateTime{civil_from_days(day + carry), static_cast<std::uint32_t>(second), nanos};
}

}  // namespace

CivilDate next_date(CivilDate date) {
  const std::int64_t day = days_from_civil(date);
  return day >= LAST_DAY ? date : civil_from_days(day + 1);
}

CivilDate previous_date(CivilDate date) {
  const std::int64_t day = days_from_civil(date);
  return day <= FIRST_DAY ? date : civil_from_days(day - 1);
}

UtcDateTime midnight_of(CivilDate date) {
  return UtcDateTime{date, 0, 0};
}

UtcDateTime utc_at(CivilDate date, unsigned hour, unsigned minute, unsigned second) {
  // Widening before multiplying keeps large hours or minutes from wrapping in unsigned arithmetic.
  const std::int64_t seconds = std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
  return from_day_and_seconds(days_from_civil(date), seconds, 0);
}

UtcDateTime add_seconds(UtcDateTime instant, std::int64_t seconds) {
  // Split first so that adding to the second of the day cannot overflow.
  const std::int64_t days = seconds / SECONDS_PER_DAY;
  // The remainder takes the sign of `seconds`: -90000 splits into -1 day and -3600, which from
  // midnight lands on 23:00 two days earlier.
  const std::int64_t rest = seconds % SECONDS_PER_DAY;
  const std::int64_t day = days_from_civil(instant.date);
  // Bounds the sum against overflow, yet leaves one day beyond either end so that the helper still
  // sees an out-of-range day and saturates.
  const std::int64_t clamped_days = std::clamp(days, FIRST_DAY - day - 1, LAST_DAY - day + 1);
  return from_day_and_seconds(day + clamped_days, std::int64_t{instant.seconds_of_day} + rest,
                              instant.nanoseconds);
}

std::int64_t difference_seconds(UtcDateTime later, UtcDateTime earlier) {
  std::int64_t whole =
      (days_from_civil(later.date) - days_from_civil(earlier.date)) * SECONDS_PER_DAY +
      (std::int64_t{later.seconds_of_day} - earlier.seconds_of_day);
  const std::int64_t nanos = std::int64_t{later.nanoseconds} - earlier.nanoseconds;
  // When the parts differ in sign, the whole seconds overshoot by one: 2 s and -0.1 s is 1.9 s, so
  // 1 is returned.
  if (whole > 0 && nanos < 0) --whole;
  if (whole < 0 && nanos > 0) ++whole;
  return whole;
}

std::int64_t unix_seconds(UtcDateTime instant) {
  return days_from_civil(instant.date) * SECONDS_PER_DAY + instant.seconds_of_day;
}

UtcDateTime from_unix_seconds(std::int64_t seconds) {
  return add_seconds(UtcDateTime{CivilDate{1970, 1, 1}, 0, 0}, seconds);
}

UtcDateTime from_time_point(std::chrono::system_clock::time_point point) {
  const auto nanos =
      std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch()).count();
  // Rounding down keeps the nanoseconds non-negative before the epoch: -1 ns becomes second -1
  // plus 999'999'999 ns.
  const std::int64_t seconds = floor_div(nanos, NANOS_PER_SECOND);
  UtcDateTime instant = from_unix_seconds(seconds);
  instant.nanoseconds = static_cast<std::uint32_t>(nanos - seconds * NANOS_PER_SECOND);
  return instant;
}

std::chrono::system_clock::time_point to_time_point(UtcDateTime instant) {
  const auto since_epoch =
      std::chrono::seconds{unix_seconds(instant)} + std::chrono::nanoseconds{instant.nanoseconds};
  return std::chrono::system_clock::time_point{
      std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch)};
}

std::string format_civil_date(CivilDate date) {
  char buffer[32];
  const int year = date.year;
  // The sign is written apart because %04d would count it in the width, giving "-005" for year -5
  // instead of "-0005".
  std::snprintf(buffer, sizeof buffer, "%s%04d-%02u-%02u", year < 0 ? "-" : "", std::abs(year),
                unsigned{date.month}, unsigned{date.day});
  return buffer;
}

}  // namespace orbilane
