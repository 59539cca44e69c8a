/*
 * Turns a day's sunrise, sunset, weekday and Nakshatra into seven time ranges. Rahu Kalam,
 * Yamaganda and Gulikai Kalam are eighths of the daylight, Dur Muhurtam and Abhijit fifteenths,
 * all counted from sunrise. Brahma Muhurta sits at a fixed distance before sunrise, and Varjyam
 * depends on the Nakshatra alone. Each range is worked out independently of the others.
 */
#include "panchang/muhurta_periods.h"

#include <cmath>
#include <cstdint>

#include "panchang/panchang_tables.h"

namespace orbilane {
namespace {

// A Nakshatra measured shorter than this is a failed search; an hour stands in.
constexpr std::int64_t SHORTEST_NAKSHATRA_SECONDS = 3601;
constexpr std::int64_t FALLBACK_NAKSHATRA_SECONDS = 3600;
// Minutes relative to sunrise: with sunrise at 06:00 the period runs from 04:30 to 05:15.
constexpr std::int64_t BRAHMA_MUHURTA_START_MINUTES = -90;
constexpr std::int64_t BRAHMA_MUHURTA_END_MINUTES = -45;
constexpr double DAY_MUHURTAS = 15.0;
// The middle one of the fifteen. In a twelve-hour day from 06:00 each lasts 48 minutes, so this
// one runs from 11:36 to 12:24.
constexpr int ABHIJIT_MUHURTA = 8;

// The eighth part `part` (1 = the one opening at sunrise) of the daylight.
TimeRange day_part(UtcDateTime sunrise, double part_seconds, int part) {
  // Both ends are measured from sunrise, so one part ends exactly where the next begins. With
  // parts of 5400.625 seconds, part 2 runs from second 5400 to 10801.
  return {add_seconds(sunrise, static_cast<std::int64_t>(
                                   std::floor(static_cast<double>(part - 1) * part_seconds))),
          add_seconds(sunrise, static_cast<std::int64_t>(
                                   std::floor(static_cast<double>(part) * part_seconds)))};
}

// Muhurta `muhurta` (1 = the one opening at sunrise), rounded to whole seconds
// half away from zero.
TimeRange day_muhurta(UtcDateTime sunrise, double muhurta_seconds, int muhurta) {
  return {add_seconds(sunrise, static_cast<std::int64_t>(
                                   std::round(static_cast<double>(muhurta - 1) * muhurta_seconds))),
          add_seconds(sunrise, static_cast<std::int64_t>(
                                   std::round(static_cast<double>(muhurta) * muhurta_seconds)))};
}

}  // namespace

TimeRange varjyam_of(const NakshatraSpan& nakshatra) {
  std::int64_t duration = difference_seconds(nakshatra.end, nakshatra.start);
  // An end at or before the start is caught here too, so the duration used below is at least an
  // hour.
  if (duration < SHORTEST_NAKSHATRA_SECONDS) duration = FALLBACK_NAKSHATRA_SECONDS;
  const double ghatikas = NAKSHATRAS[nakshatra.index % NAKSHATRA_COUNT].varjyam_ghatikas;
  // A Nakshatra of 24 hours with 30 ghatikas tabulated would put the start 12 hours in.
  const UtcDateTime start = add_seconds(
      nakshatra.start,
      static_cast<std::int64_t>(std::trunc(ghatikas / 60.0 * static_cast<double>(duration))));
  const UtcDateTime end = add_seconds(
      start,
      static_cast<std::int64_t>(std::trunc(static_cast<double>(duration) * VARJYAM_LENGTH_FACTOR)));
  return {start, end};
}

MuhurtaPeriods muhurta_periods(UtcDateTime reference_sunrise, UtcDateTime reference_sunset,
                               int weekday, const NakshatraSpan& nakshatra) {
  const double day_seconds =
      static_cast<double>(difference_seconds(reference_sunset, reference_sunrise));
  const double part_seconds = 0.125 * day_seconds;
  const double muhurta_seconds = day_seconds / DAY_MUHURTAS;
  // The modulo keeps the index inside the table; 7 is Monday again.
  const WeekdayPeriods& parts = WEEKDAY_PERIODS[static_cast<std::size_t>(weekday) % 7];

  MuhurtaPeriods periods;
  periods.rahu_kalam = day_part(reference_sunrise, part_seconds, parts.rahu_kalam_part);
  periods.yamaganda = day_part(reference_sunrise, part_seconds, parts.yamaganda_part);
  periods.gulikai_kalam = day_part(reference_sunrise, part_seconds, parts.gulikai_kalam_part);
  periods.abhijit = day_muhurta(reference_sunrise, muhurta_seconds, ABHIJIT_MUHURTA);
  periods.dur_muhurtam =
      day_muhurta(reference_sunrise, muhurta_seconds, parts.dur_muhurtam_muhurta);
  periods.brahma_muhurta = {add_minutes(reference_sunrise, BRAHMA_MUHURTA_START_MINUTES),
                            add_minutes(reference_sunrise, BRAHMA_MUHURTA_END_MINUTES)};
  periods.varjyam = varjyam_of(nakshatra);
  return periods;
}

}  // namespace orbilane
