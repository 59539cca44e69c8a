/*
 * Checks the day periods that muhurta_periods cuts from a sunrise, a sunset and a weekday, and the
 * Varjyam that varjyam_of cuts from the span of a Nakshatra. Table rows hold whole-second offsets,
 * so rounding is pinned exactly, while the weekday sweep tests only order and bounds. The last
 * test takes its span from find_limb_times over a linear sky instead of fixed numbers.
 */
#include "panchang/muhurta_periods.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "linear_sky.h"
#include "panchang/limbs.h"
#include "panchang/panchang_tables.h"

namespace orbilane {
namespace {

constexpr int MONDAY = 0;
constexpr int SATURDAY = 5;
constexpr int SUNDAY = 6;

const CivilDate DATE{2026, 3, 2};
const UtcDateTime SUNRISE_AT_SIX = utc_at(DATE, 6, 0, 0);
const UtcDateTime SUNSET = utc_at(DATE, 18, 0, 0);
// The tests that pass this span never look at the Varjyam, so one arbitrary span serves them.
const NakshatraSpan ANY_NAKSHATRA{0, SUNRISE_AT_SIX, add_hours(SUNRISE_AT_SIX, 24)};

std::int64_t after_sunrise(UtcDateTime t) {
  return difference_seconds(t, SUNRISE_AT_SIX);
}

struct RangeCase {
  const char* name;
  // A member pointer lets one table check different periods; the loop applies it to each result.
  TimeRange MuhurtaPeriods::*period;
  int weekday;
  std::int64_t day_seconds;  // reference sunset minus reference sunrise
  std::int64_t start;        // seconds after sunrise
  std::int64_t end;
};

// Both ends must be scaled from sunrise before they are made whole. With 43207 s, Monday's Rahu
// Kalam ends at 2 * 43207 / 8 = 10801.75, floored to 10801, where doubling a floored eighth would
// give 10800. Abhijit ends at 8 * 43207 / 15 = 23043.73, rounded to 23044.
TEST(MuhurtaPeriods, RangesFromTheWeekdayTable) {
  const RangeCase cases[] = {
      // A 12-hour day: eighths of 5400 s, muhurtas of 2880 s.
      {"Monday Rahu Kalam", &MuhurtaPeriods::rahu_kalam, MONDAY, 43200, 5400, 10800},
      {"Monday Yamaganda", &MuhurtaPeriods::yamaganda, MONDAY, 43200, 16200, 21600},
      {"Monday Gulikai Kalam", &MuhurtaPeriods::gulikai_kalam, MONDAY, 43200, 27000, 32400},
      {"Monday Dur Muhurtam", &MuhurtaPeriods::dur_muhurtam, MONDAY, 43200, 23040, 25920},
      {"Abhijit", &MuhurtaPeriods::abhijit, MONDAY, 43200, 20160, 23040},
      {"Saturday Dur Muhurtam", &MuhurtaPeriods::dur_muhurtam, SATURDAY, 43200, 0, 2880},
      {"Sunday Rahu Kalam ends at sunset", &MuhurtaPeriods::rahu_kalam, SUNDAY, 43200, 37800,
       43200},
      {"Sunday Gulikai Kalam", &MuhurtaPeriods::gulikai_kalam, SUNDAY, 43200, 32400, 37800},
      {"Brahma Muhurta", &MuhurtaPeriods::brahma_muhurta, SUNDAY, 43200, -5400, -2700},
      // An odd day length: eighths are floored, muhurtas rounded half away
      // from zero (2880.4667 s each).
      {"floored eighths", &MuhurtaPeriods::rahu_kalam, MONDAY, 43207, 5400, 10801},
      {"rounded muhurtas", &MuhurtaPeriods::abhijit, MONDAY, 43207, 20163, 23044},
      {"Wednesday Dur Muhurtam", &MuhurtaPeriods::dur_muhurtam, 2, 43207, 37446, 40327},
  };
  for (const RangeCase& c : cases) {
    const MuhurtaPeriods periods = muhurta_periods(
        SUNRISE_AT_SIX, add_seconds(SUNRISE_AT_SIX, c.day_seconds), c.weekday, ANY_NAKSHATRA);
    const TimeRange& range = periods.*(c.period);
    EXPECT_EQ(after_sunrise(range.start), c.start) << c.name;
    EXPECT_EQ(after_sunrise(range.end), c.end) << c.name;
  }
}

// The bounds are inclusive because Saturday's Dur Muhurtam starts at sunrise and Sunday's Rahu
// Kalam ends at sunset. Brahma Muhurta is left out since it precedes sunrise.
TEST(MuhurtaPeriods, AllPeriodsOfAPolarStandInDay) {
  const UtcDateTime sunrise = add_seconds(SUNRISE_AT_SIX, -115);
  const UtcDateTime sunset = add_seconds(SUNSET, 130);
  for (int weekday = 0; weekday < 7; ++weekday) {
    const MuhurtaPeriods p = muhurta_periods(sunrise, sunset, weekday, ANY_NAKSHATRA);
    for (const TimeRange* range :
         {&p.rahu_kalam, &p.yamaganda, &p.gulikai_kalam, &p.dur_muhurtam, &p.abhijit}) {
      EXPECT_GE(range->start, sunrise) << weekday;
      EXPECT_LE(range->end, sunset) << weekday;
      EXPECT_LT(range->start, range->end) << weekday;
    }
  }
}

struct VarjyamCase {
  const char* name;
  std::size_t nakshatra;
  std::int64_t duration;
  std::int64_t start;  // seconds after the Nakshatra starts
  std::int64_t length;
};

// Offset and length are sixtieths of the duration, floored: for Anuradha 100000 * 10 / 60 =
// 16666.67 gives 16666, and 100000 * 4.45 / 60 = 7416.67 gives 7416.
TEST(Varjyam, GhatikasOfTheNakshatraDuration) {
  const VarjyamCase cases[] = {
      {"Rohini, 39.25 ghatikas", 3, 86400, 56520, 6408},
      {"Anuradha, 10 ghatikas", 16, 100000, 16666, 7416},
      // A duration under 3601 s is a failed search: one hour stands in.
      {"Ashwini, too short", 0, 100, 3000, 267},
      {"Ashwini, exactly 3600", 0, 3600, 3000, 267},
      {"Ashwini, 4000 kept", 0, 4000, 3333, 296},
  };
  const UtcDateTime nakshatra_start = utc_at(DATE, 3, 0, 0);
  for (const VarjyamCase& c : cases) {
    const TimeRange v =
        varjyam_of({c.nakshatra, nakshatra_start, add_seconds(nakshatra_start, c.duration)});
    EXPECT_EQ(difference_seconds(v.start, nakshatra_start), c.start) << c.name;
    EXPECT_EQ(difference_seconds(v.end, v.start), c.length) << c.name;
  }
}

// A Nakshatra that began the day before, with an early Varjyam, puts the
// Varjyam before the reference sunrise and before the date begins.
TEST(Varjyam, OfANakshatraThatBeganTheDayBefore) {
  const double moon = 16.0 * NAKSHATRA_SPAN_DEG + 13.0;  // late in Anuradha
  const testing::LinearSky sky{SUNRISE_AT_SIX, 0.0, moon};
  const LimbTimes limbs = find_limb_times(SUNRISE_AT_SIX, sky);
  ASSERT_EQ(limbs.indices.nakshatra, 16u);
  const double hours_in = 13.0 / sky.moon_deg_per_day * 24.0;
  EXPECT_NEAR(static_cast<double>(difference_seconds(SUNRISE_AT_SIX, limbs.nakshatra_start)),
              hours_in * 3600.0, 2.0);
  const TimeRange v = varjyam_of({16, limbs.nakshatra_start, limbs.nakshatra_end});
  // The Moon is 13 degrees into a span of about 13.33 at sunrise, while this Varjyam ends 14.45 /
  // 60 of the way through, near 3.2 degrees.
  EXPECT_LT(v.end, SUNRISE_AT_SIX);
  EXPECT_LT(v.start, midnight_of(DATE));
}

}  // namespace
}  // namespace orbilane
