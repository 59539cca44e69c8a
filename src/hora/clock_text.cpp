/*
 * Formats instants, offsets, dates and durations as short display text. Clock times go through the
 * zone's local time into one shared hour and minute helper, to which the longer form adds AM or PM
 * and the zone. The zone text falls back to a numeric offset when no abbreviation exists.
 */
#include "hora/clock_text.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace orbilane {
namespace {

// Indexed by weekday number, so Monday must stay first.
constexpr std::array<std::string_view, 7> WEEKDAY_ABBREVIATIONS{"Mon", "Tue", "Wed", "Thu",
                                                                "Fri", "Sat", "Sun"};

// Hour and minute of the wall clock; the seconds, offset seconds included,
// are simply dropped.
std::string hour_minute(const LocalDateTime& local, bool clock_24h) {
  char text[16];
  const unsigned hour = local.hour();
  if (clock_24h) {
    std::snprintf(text, sizeof text, "%02u:%02u", hour, local.minute());
  } else {
    // Hours 0 and 12 both leave remainder 0 and must read 12, while 13 reads 1.
    const unsigned hour12 = hour % 12 == 0 ? 12 : hour % 12;
    std::snprintf(text, sizeof text, "%u:%02u", hour12, local.minute());
  }
  return text;
}

}  // namespace

std::string format_clock_time(UtcDateTime instant, const ZoneId& zone, bool clock_24h,
                              bool with_zone) {
  const LocalDateTime local = zone.to_local(instant);
  std::string text = hour_minute(local, clock_24h);
  if (!clock_24h) text += local.hour() < 12 ? " AM" : " PM";
  if (with_zone) text += " " + zone_abbreviation(instant, zone);
  return text;
}

std::string format_compact_time(UtcDateTime instant, const ZoneId& zone, bool clock_24h) {
  return hour_minute(zone.to_local(instant), clock_24h);
}

std::string zone_abbreviation(UtcDateTime instant, const ZoneId& zone) {
  // Looked up at the instant itself, so the two sides of an offset change can get different names.
  const ZoneOffset offset = zone.offset_at(instant);
  if (!offset.abbreviation.empty()) return std::string(offset.abbreviation);
  return utc_offset_text(offset.offset_seconds);
}

std::string utc_offset_text(std::int32_t offset_seconds) {
  // The sign is printed separately, so the division works on the absolute value: -12600 gives 3
  // hours and 30 minutes, "UTC-03:30".
  const long total = std::labs(long{offset_seconds});
  char text[24];
  std::snprintf(text, sizeof text, "UTC%c%02ld:%02ld", offset_seconds < 0 ? '-' : '+', total / 3600,
                total % 3600 / 60);
  return text;
}

bool offset_changes_within(const HoraDay& day) {
  return day.zone.offset_seconds_at(day.sunrise) != day.zone.offset_seconds_at(day.next_sunrise);
}

std::string format_min_sec(std::int64_t seconds) {
  // Minutes do not roll over into hours: 3725 gives "62 min 05 s".
  const long long s = seconds < 0 ? 0 : seconds;
  char text[48];
  std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
  return text;
}

std::string_view weekday_abbreviation(int weekday) {
  // The check comes before the cast to an unsigned index; a number outside 0 to 6 yields an empty
  // view.
  if (weekday < 0 || weekday >= static_cast<int>(WEEKDAY_ABBREVIATIONS.size())) return {};
  return WEEKDAY_ABBREVIATIONS[static_cast<std::size_t>(weekday)];
}

std::string format_date(CivilDate date) {
  return format_civil_date(date);
}

}  // namespace orbilane
