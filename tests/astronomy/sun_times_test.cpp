/*
 * Checks sun_times against exact seconds, published New York tables and general properties, then
 * zenith_degrees and the simple moonrise and moonset estimate. Tests that expect events unwrap the
 * result variant with times_of, and several then measure events from 0h UTC of the requested date,
 * so an event on a neighbouring UTC date reads as negative or above 86400. The polar tests look at
 * the PolarDayError alternative directly. The tests share only constants and helpers, so they can
 * run in any order.
 */
#include "astronomy/sun_times.h"

#include <gtest/gtest.h>

#include "astronomy/test_printers.h"

#include <cmath>

#include "astronomy/time_zone.h"

#include "support/dates.h"

namespace orbilane {
namespace {

using testing::date;

// Ordered from the largest zenith angle to the smallest (90.787 down to 90.0). The test that
// compares each definition with the previous one walks this array by index and depends on that
// order.
constexpr SunriseDefinition ALL_DEFINITIONS[] = {
    SunriseDefinition::upper_limb_refraction, SunriseDefinition::disc_center_refraction,
    SunriseDefinition::upper_limb_geometric, SunriseDefinition::disc_center_geometric};

// Uses EXPECT rather than ASSERT because a gtest ASSERT can only return from a void function. On a
// polar error it records the failure and returns a default SunTimes, so std::get never throws
// here.
SunTimes times_of(const SunTimesResult& result) {
  EXPECT_TRUE(std::holds_alternative<SunTimes>(result));
  return std::holds_alternative<SunTimes>(result) ? std::get<SunTimes>(result) : SunTimes{};
}

// Seconds after 0h UTC of the date (negative: on the day before).
std::int64_t seconds_after_midnight(UtcDateTime instant, CivilDate of) {
  return difference_seconds(instant, midnight_of(of));
}

// Exact seconds from a separate transcription of the sunrise equation.
TEST(SunTimes, ReproducesAnIndependentTranscriptionToTheSecond) {
  // Latitude is in degrees north, longitude in degrees east and offset in minutes. The expected
  // sunrise and sunset are seconds after 0h UTC of the date.
  struct Case {
    CivilDate date;
    SunriseDefinition definition;
    double latitude, longitude, offset;
    std::int64_t sunrise, sunset;
  };
  // In the first row 33924 is 09:25:24 UTC, or 5:25:24 in New York, and 88233 is past 86400, so
  // that sunset falls at 00:30:33 UTC on the next date. A negative value such as -10962 is
  // 20:57:18 UTC on the day before.
  const Case cases[] = {
      {date(2024, 6, 21), SunriseDefinition::upper_limb_refraction, 40.7128, -74.006, 0.0, 33924,
       88233},
      {date(2024, 12, 21), SunriseDefinition::upper_limb_refraction, 40.7128, -74.006, 0.0, 44226,
       77507},
      {date(2026, 3, 5), SunriseDefinition::upper_limb_refraction, 40.7128, -74.006, 0.0, 41032,
       82298},
      {date(1868, 10, 28), SunriseDefinition::upper_limb_geometric, -68.69821707994322,
       93.94648016852722, -0.27754756423883364, -10962, 50491},
      {date(1907, 2, 16), SunriseDefinition::disc_center_geometric, -12.088481190671402,
       94.42082968485914, -4.978939466488893, -1167, 43360},
      {date(1995, 11, 7), SunriseDefinition::upper_limb_refraction, 4.967768702359194,
       94.9323582473362, 4.391670189485865, -1757, 41147},
      {date(2128, 2, 6), SunriseDefinition::upper_limb_geometric, -68.16398522691601,
       -60.22973327035352, 2.2148440758326835, 25970, 91048},
      {date(2016, 9, 27), SunriseDefinition::upper_limb_geometric, -38.80814586842813,
       170.44250575968948, -0.00637942208368969, -20237, 23783},
  };
  for (const auto& c : cases) {
    const SunTimes got =
        times_of(sun_times(c.date, c.definition, c.latitude, c.longitude, c.offset));
    EXPECT_EQ(seconds_after_midnight(got.sunrise, c.date), c.sunrise) << format_civil_date(c.date);
    EXPECT_EQ(seconds_after_midnight(got.sunset, c.date), c.sunset) << format_civil_date(c.date);
    // difference_seconds drops fractions of a second, so stray nanoseconds would pass the two
    // checks above; this one catches them.
    EXPECT_EQ(got.sunrise.nanoseconds, 0u);
  }
}

// Published tables for New York City (timeanddate.com): 2024-06-21 sunrise
// 5:25 EDT, sunset 8:31 PM EDT; 2024-12-21 sunrise 7:16 EST, sunset 4:32 PM.
TEST(SunTimes, NewYorkAgreesWithPublishedTablesWithinTwoMinutes) {
  struct Case {
    CivilDate date;
    unsigned rise_h, rise_m, set_h, set_m;
  };
  const Case cases[] = {{date(2024, 6, 21), 5, 25, 20, 31}, {date(2024, 12, 21), 7, 16, 16, 32}};
  const ZoneId new_york = ZoneId::from_name("America/New_York");
  for (const auto& c : cases) {
    const SunTimes got =
        times_of(sun_times(c.date, SunriseDefinition::upper_limb_refraction, 40.7128, -74.006, 0));
    const LocalDateTime rise = new_york.to_local(got.sunrise);
    const LocalDateTime set = new_york.to_local(got.sunset);
    // The tables print whole minutes, so 30 seconds are added to aim at the middle of the printed
    // minute. For June, 5:25 becomes 19530 seconds, against a computed 5:25:24, or 19524.
    EXPECT_NEAR(double(rise.seconds_of_day), c.rise_h * 3600.0 + c.rise_m * 60.0 + 30.0, 120.0);
    EXPECT_NEAR(double(set.seconds_of_day), c.set_h * 3600.0 + c.set_m * 60.0 + 30.0, 120.0);
  }
}

TEST(SunTimes, PolarDatesFailWithTheirMessage) {
  for (const auto definition : ALL_DEFINITIONS) {
    const auto north = sun_times(date(2024, 6, 21), definition, 89.9, 0.0, 0.0);
    // The ASSERT ends the test before std::get could throw on the wrong alternative.
    ASSERT_TRUE(std::holds_alternative<PolarDayError>(north));
    EXPECT_EQ(std::get<PolarDayError>(north).message(),
              "No sunset on 2024-06-21 at this latitude (polar midnight sun).");
    const auto south = sun_times(date(2024, 6, 21), definition, -89.9, 0.0, 0.0);
    ASSERT_TRUE(std::holds_alternative<PolarDayError>(south));
    EXPECT_EQ(std::get<PolarDayError>(south).message(),
              "No sunrise on 2024-06-21 at this latitude (polar night).");
  }
}

TEST(SunTimes, NearThePolarCircleTheSunsetRefinementCanBeTheFirstToFail) {
  // At noon and at the estimated sunrise the Sun still crosses the horizon;
  // at the estimated sunset its declination has grown just enough that it
  // does not.
  const auto result =
      sun_times(date(2024, 6, 17), SunriseDefinition::upper_limb_refraction, 65.81, 0.0, 0.0);
  ASSERT_TRUE(std::holds_alternative<PolarDayError>(result));
  EXPECT_TRUE(std::get<PolarDayError>(result).midnight_sun);
  // One day earlier all three tests pass.
  EXPECT_TRUE(std::holds_alternative<SunTimes>(
      sun_times(date(2024, 6, 10), SunriseDefinition::upper_limb_refraction, 65.81, 0.0, 0.0)));
}

TEST(SunTimes, OffsetMovesBothEventsByTheSameWholeSeconds) {
  const CivilDate day = date(2026, 3, 5);
  const SunTimes base =
      times_of(sun_times(day, SunriseDefinition::upper_limb_refraction, 28.6, 77.2, 0.0));
  const SunTimes later =
      times_of(sun_times(day, SunriseDefinition::upper_limb_refraction, 28.6, 77.2, 5.0));
  // The offset is in minutes, so 5.0 becomes 5 * 60 = 300 seconds. It has the same sign for both
  // events, which leaves the length of the day unchanged.
  EXPECT_EQ(difference_seconds(later.sunrise, base.sunrise), 300);
  EXPECT_EQ(difference_seconds(later.sunset, base.sunset), 300);
}

TEST(SunTimes, FarLongitudesCrossTheUtcDate) {
  const CivilDate day = date(2024, 6, 21);
  const SunTimes east =
      times_of(sun_times(day, SunriseDefinition::upper_limb_refraction, 0.0, 150.0, 0.0));
  EXPECT_EQ(east.sunrise.date, date(2024, 6, 20));
  // At 15 degrees an hour, 150 degrees east runs ten hours ahead of UTC, so a local morning is
  // still the previous UTC evening: -14500 is 19:58:20 on June 20.
  EXPECT_EQ(seconds_after_midnight(east.sunrise, day), -14500);
  const SunTimes west =
      times_of(sun_times(day, SunriseDefinition::upper_limb_refraction, 0.0, -150.0, 0.0));
  EXPECT_EQ(west.sunset.date, date(2024, 6, 22));
  // The mirror case: 101130 - 86400 = 14730, which is 04:05:30 UTC on June 22.
  EXPECT_EQ(seconds_after_midnight(west.sunset, day), 101130);
}

TEST(SunTimes, EachDefinitionRisesLaterAndSetsEarlierThanThePrevious) {
  // All these latitudes have a sunrise and a sunset on this date under every definition. A
  // latitude in polar day or night would make times_of fail.
  for (const double latitude : {-50.0, -10.0, 0.0, 28.6, 51.5, 64.0}) {
    SunTimes previous{};
    for (std::size_t i = 0; i < 4; ++i) {
      const SunTimes now =
          times_of(sun_times(date(2026, 3, 5), ALL_DEFINITIONS[i], latitude, 10.0, 0.0));
      // The first definition has nothing before it to compare with; previous still holds default
      // values then.
      if (i > 0) {
        EXPECT_GT(now.sunrise, previous.sunrise) << latitude << " definition " << i;
        EXPECT_LT(now.sunset, previous.sunset) << latitude << " definition " << i;
      }
      previous = now;
    }
  }
}

// A NaN latitude must come back as SunTimes and not as a PolarDayError, with the events at 0 and
// 86400 seconds after midnight of the date.
TEST(SunTimes, ANumberThatIsNotANumberGivesMidnightAndSunsetADayLater) {
  const CivilDate day = date(2026, 3, 5);
  const SunTimes got =
      times_of(sun_times(day, SunriseDefinition::upper_limb_refraction, std::nan(""), 0.0, 0.0));
  EXPECT_EQ(got.sunrise, midnight_of(day));
  EXPECT_EQ(got.sunset, midnight_of(date(2026, 3, 6)));
}

TEST(SunTimes, ZenithOfTheFirstDefinitionIsTheCalibratedOne) {
  // Adding the refraction and half-disc parts of the other definitions would give 90 + 0.5667 +
  // 0.2667 = 90.8334. The value here is deliberately different, and the exact seconds expected
  // above depend on it.
  EXPECT_EQ(zenith_degrees(SunriseDefinition::upper_limb_refraction), 90.787);
  EXPECT_EQ(zenith_degrees(SunriseDefinition::disc_center_refraction), 90.5667);
  EXPECT_EQ(zenith_degrees(SunriseDefinition::upper_limb_geometric), 90.2667);
  EXPECT_EQ(zenith_degrees(SunriseDefinition::disc_center_geometric), 90.0);
}

TEST(MoonRiseSet, FollowsTheAgeOfTheMoon) {
  const UtcDateTime sunset{date(2026, 3, 5), 82298, 0};
  const struct {
    // A full Moon (180 degrees) rises 54 min 1 s after sunset, and a new Moon (0 degrees) 11 h 31
    // min 11 s before it.
    double elongation;
    std::int64_t rise_after_sunset;
  } cases[] = {{180.0, 3241}, {0.0, -41471}};
  for (const auto& c : cases) {
    const MoonRiseSet got = estimate_moonrise_moonset(sunset, c.elongation);
    EXPECT_EQ(difference_seconds(got.moonrise, sunset), c.rise_after_sunset) << c.elongation;
    // Moonset is counted from moonrise, not from sunset, and the gap of 856 minutes (14 h 16 min)
    // is the same at both ages.
    EXPECT_EQ(difference_seconds(got.moonset, got.moonrise), 856 * 60) << c.elongation;
  }
}

}  // namespace
}  // namespace orbilane
