/*
 * Converts dates to and from day counts and text, with the date library doing the calendar
 * arithmetic. The count of days since 1970-01-01 is the common form: add_days goes through it, so
 * months and years carry by themselves. Only parse_civil_date checks its input; the other
 * conversions expect a date that exists.
 */
#include "astronomy/civil_date.h"

#include <date/date.h>

#include <charconv>
#include <type_traits>

namespace orbilane {
namespace {

// Does not check the date: February 30 comes out as a value whose ok() is false.
date::year_month_day to_ymd(CivilDate d) {
  return date::year{d.year} / date::month{d.month} / date::day{d.day};
}

template <typename Int>
bool parse_number(std::string_view text, Int& out) {
  // Must come first, as the sign test below reads the first character.
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  // Only the year is signed; a month or day with a sign fails in from_chars.
  if constexpr (std::is_signed_v<Int>) {
    if (*first == '+') ++first;  // from_chars accepts '-' but not '+'
  }
  auto [ptr, ec] = std::from_chars(first, last, out);
  // The whole text must be used up, so "12a" fails, and so does a number too large for Int.
  return ec == std::errc{} && ptr == last;
}

}  // namespace

std::int64_t days_from_civil(CivilDate d) {
  return date::sys_days{to_ymd(d)}.time_since_epoch().count();
}

CivilDate civil_from_days(std::int64_t days) {
  const date::year_month_day ymd{date::sys_days{date::days{days}}};
  return CivilDate{static_cast<int>(ymd.year()), static_cast<std::uint8_t>(unsigned(ymd.month())),
                   static_cast<std::uint8_t>(unsigned(ymd.day()))};
}

bool is_valid_date(CivilDate d) {
  return to_ymd(d).ok();
}

unsigned days_in_month(std::int32_t year, unsigned month) {
  return unsigned{(date::year{year} / date::month{month} / date::last).day()};
}

int weekday_index(CivilDate d) {
  // date::weekday counts Sunday = 0; shift so Monday = 0.
  const unsigned sunday_based = date::weekday{date::sys_days{to_ymd(d)}}.c_encoding();
  // Sunday 0 becomes 6, and Monday 1 becomes 7 % 7 = 0.
  return static_cast<int>((sunday_based + 6) % 7);
}

// 2024-01-31 is day 19753; one day more is 19754, which reads back as 2024-02-01.
CivilDate add_days(CivilDate d, std::int64_t days) {
  return civil_from_days(days_from_civil(d) + days);
}

std::optional<CivilDate> parse_civil_date(std::string_view text) {
  // The year may carry a sign, so the first hyphen after position 0 ends it.
  const auto first_hyphen = text.find('-', 1);
  // In "-44-03-15" the search skips the sign and finds the hyphen at position 3.
  if (first_hyphen == std::string_view::npos) return std::nullopt;
  const auto second_hyphen = text.find('-', first_hyphen + 1);
  if (second_hyphen == std::string_view::npos) return std::nullopt;
  std::int32_t year = 0;
  unsigned month = 0;
  unsigned day = 0;
  if (!parse_number(text.substr(0, first_hyphen), year) ||
      !parse_number(text.substr(first_hyphen + 1, second_hyphen - first_hyphen - 1), month) ||
      !parse_number(text.substr(second_hyphen + 1), day)) {
    return std::nullopt;
  }
  // Checked before the casts to eight bits, where a month of 257 would turn into 1. The year
  // bounds are those of date::year.
  if (year < -32767 || year > 32767 || month < 1 || month > 12 || day < 1 || day > 31) {
    return std::nullopt;
  }
  CivilDate date{year, static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)};
  // Catches days that pass the range test but not the calendar, such as April 31.
  if (!is_valid_date(date)) return std::nullopt;
  return date;
}

}  // namespace orbilane
