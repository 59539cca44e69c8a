// A proleptic Gregorian calendar date, with no time and no zone.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orbilane {

struct CivilDate {
  std::int32_t year = 1970;
  std::uint8_t month = 1;  // 1..12
  std::uint8_t day = 1;    // 1..31

  auto operator<=>(const CivilDate&) const = default;
};

// Days since 1970-01-01 (negative before).
std::int64_t days_from_civil(CivilDate date);
CivilDate civil_from_days(std::int64_t days);

bool is_valid_date(CivilDate date);

// 28 to 31 for a month 1..12 (29 in February of a Gregorian leap year).
unsigned days_in_month(std::int32_t year, unsigned month);

// Monday = 0 ... Sunday = 6.
int weekday_index(CivilDate date);

CivilDate add_days(CivilDate date, std::int64_t days);

// Strict "year-month-day": a decimal year (optionally signed), a month 1..12 and
// a day that exists in that month; anything else is nullopt.
std::optional<CivilDate> parse_civil_date(std::string_view text);

}  // namespace orbilane
