/*
 * Compares the Swiss Ephemeris calculations of positions, sunrise, sunset and moonrise with output
 * of the swetest program, and with the series behind sun_times where both must agree on dates or
 * polar errors. The ephemeris folder is state that outlives a single call: the last test points it
 * at a missing folder to force the Moshier fallback and must set it back. Angles are compared on
 * the circle, and instants to within a second or two minutes, depending on the reference.
 */
#include "astronomy/swiss_ephemeris.h"

#include <gtest/gtest.h>

#include "astronomy/test_printers.h"

#include <cmath>
#include <cstdlib>

#include "astronomy/calculation.h"

#include "support/dates.h"

namespace orbilane {
namespace {

constexpr double ARC_SECOND_DEG = 1.0 / 3600.0;

double degrees_apart(double a, double b) {
  // Takes the shorter way round the circle. For 359.9999 and 0.0001 the normalized difference is
  // 359.9998, and 360 minus that gives 0.0002; a plain subtraction would report almost a full
  // turn.
  const double d = std::fabs(normalize_degrees(a - b));
  return std::min(d, 360.0 - d);
}

// The expected values were printed by Debian's swetest 2.10.03 with the
// ephemeris files of swe-basic-data, for example
//   swetest -b16.12.2026 -ut12:00 -p0123456m -sid1 -fPls -head
//   swetest -b16.12.2026 -ut12:00 -house-74.006,40.7128,E -sid1 -fPl -head
TEST(SwissEphemeris, PositionsAgreeWithSwetestToAnArcSecond) {
  // Longitudes are sidereal, as -sid1 asks. A negative speed means the body is moving backwards
  // through the zodiac, as Jupiter and the mean node do on this date.
  struct Body {
    PreciseBody body;
    double longitude_deg;
    double speed_deg_per_day;
  };
  const Body expected[] = {
      {PreciseBody::sun, 240.3002461, 1.0174260},
      {PreciseBody::moon, 321.7851194, 12.4295013},
      {PreciseBody::mercury, 231.3109629, 1.5474724},
      {PreciseBody::venus, 194.8578044, 0.8428895},
      {PreciseBody::mars, 132.6548005, 0.2623645},
      {PreciseBody::jupiter, 122.7685446, -0.0114023},
      {PreciseBody::saturn, 343.7225186, 0.0100593},
      {PreciseBody::mean_node, 299.4282080, -0.0529920},
  };
  const PrecisePositions got =
      precise_positions(testing::utc(2026, 12, 16, 12, 0, 0), 40.7128, -74.006);
  for (const Body& b : expected) {
    // The enum value is the index into bodies, so the order of PreciseBody and the layout of the
    // array must change together.
    const PreciseLongitude& p = got.bodies[static_cast<std::size_t>(b.body)];
    EXPECT_LT(degrees_apart(p.longitude_deg, b.longitude_deg), ARC_SECOND_DEG)
        << static_cast<int>(b.body);
    EXPECT_NEAR(p.speed_deg_per_day, b.speed_deg_per_day, 1e-5) << static_cast<int>(b.body);
  }
  EXPECT_LT(degrees_apart(got.ascendant_deg, 236.2180133), ARC_SECOND_DEG);
  // The expected value is 24 degrees 14' 10.9166", about 24.23637 degrees. It lies far from the
  // wrap at 360, so a plain difference is enough.
  EXPECT_NEAR(got.ayanamsa_deg, 24.0 + 14.0 / 60 + 10.9166 / 3600, ARC_SECOND_DEG);
}

// swetest -b16.12.2026 -rise -p0 -geopos-74.006,40.7128,0 [-disccenter] [-norefrac]
TEST(SwissEphemeris, SunriseAndSunsetFollowEachDefinitionToTheSecond) {
  struct Case {
    SunriseDefinition definition;
    UtcDateTime sunrise, sunset;
  };
  // The rows correspond to swetest with no extra flag, with -disccenter, with -norefrac and with
  // both. Each step makes the sunrise later and the sunset earlier, so swapped definitions would
  // miss by well over a second.
  const Case cases[] = {
      {SunriseDefinition::upper_limb_refraction, testing::utc(2026, 12, 16, 12, 13, 39),
       testing::utc(2026, 12, 16, 21, 29, 44)},
      {SunriseDefinition::disc_center_refraction, testing::utc(2026, 12, 16, 12, 15, 19),
       testing::utc(2026, 12, 16, 21, 28, 4)},
      {SunriseDefinition::upper_limb_geometric, testing::utc(2026, 12, 16, 12, 17, 6),
       testing::utc(2026, 12, 16, 21, 26, 18)},
      {SunriseDefinition::disc_center_geometric, testing::utc(2026, 12, 16, 12, 18, 46),
       testing::utc(2026, 12, 16, 21, 24, 37)},
  };
  for (const Case& c : cases) {
    const SunTimesResult got = precise_sun_times({2026, 12, 16}, c.definition, 40.7128, -74.006, 0);
    ASSERT_TRUE(std::holds_alternative<SunTimes>(got)) << static_cast<int>(c.definition);
    const SunTimes& times = std::get<SunTimes>(got);
    // difference_seconds truncates toward zero, so a gap of 1.9 seconds reads as 1 and still
    // passes.
    EXPECT_LE(std::llabs(difference_seconds(times.sunrise, c.sunrise)), 1)
        << static_cast<int>(c.definition);
    EXPECT_LE(std::llabs(difference_seconds(times.sunset, c.sunset)), 1)
        << static_cast<int>(c.definition);
    // The offset moves both by exactly its length.
    const SunTimes moved =
        std::get<SunTimes>(precise_sun_times({2026, 12, 16}, c.definition, 40.7128, -74.006, 5.0));
    EXPECT_EQ(difference_seconds(moved.sunrise, times.sunrise), 300);
    EXPECT_EQ(difference_seconds(moved.sunset, times.sunset), 300);
  }
}

// Far east the date's sunrise is an instant of the previous UTC date, as with
// the series; the dates must not slip by a day.
TEST(SwissEphemeris, SunriseBelongsToTheLocalDate) {
  // The longitudes lie on both sides of Greenwich and close to the date line, where choosing the
  // wrong day is easiest. A slip of one day is 86400 seconds, far beyond the 120 allowed for the
  // difference between the two methods.
  for (const double longitude : {150.0, -150.0, 179.9, -179.9}) {
    const SunTimes precise = std::get<SunTimes>(precise_sun_times(
        {2026, 3, 5}, SunriseDefinition::upper_limb_refraction, -20.0, longitude, 0));
    const SunTimes series = std::get<SunTimes>(
        sun_times({2026, 3, 5}, SunriseDefinition::upper_limb_refraction, -20.0, longitude, 0));
    EXPECT_LE(std::llabs(difference_seconds(precise.sunrise, series.sunrise)), 120) << longitude;
    EXPECT_LE(std::llabs(difference_seconds(precise.sunset, series.sunset)), 120) << longitude;
  }
}

TEST(SwissEphemeris, PolarDaysGiveTheSeriesErrors) {
  struct Case {
    CivilDate date;
    double latitude;
  };
  const Case cases[] = {{{2024, 6, 21}, 89.9},
                        {{2024, 6, 21}, -89.9},
                        {{2026, 12, 16}, 75.0},
                        {{2026, 6, 16}, 75.0},
                        {{2026, 12, 16}, -75.0}};
  for (const Case& c : cases) {
    for (int d = 0; d < 4; ++d) {
      // Relies on the four definitions having the values 0 to 3.
      const auto definition = static_cast<SunriseDefinition>(d);
      const SunTimesResult series = sun_times(c.date, definition, c.latitude, 10.0, 0);
      const SunTimesResult precise = precise_sun_times(c.date, definition, c.latitude, 10.0, 0);
      ASSERT_TRUE(std::holds_alternative<PolarDayError>(series)) << c.latitude;
      ASSERT_TRUE(std::holds_alternative<PolarDayError>(precise)) << c.latitude << " " << d;
      // The message holds both the date and the kind of polar day, so equal texts mean that both
      // methods agree on each.
      EXPECT_EQ(std::get<PolarDayError>(precise).message(),
                std::get<PolarDayError>(series).message())
          << c.latitude << " " << d;
    }
  }
}

// swetest -b16.12.2026 -rise -p1 -geopos-74.006,40.7128,0 -n3: the Moon set
// at 03:47 and rose again at 16:37:45.9, setting next at 04:50:18.9.
TEST(SwissEphemeris, MoonriseIsTheNextRealOne) {
  // Noon UTC lies between the moonset at 03:47 and the next moonrise, so the search has to run
  // forward to 16:37:46.
  const auto got = precise_moonrise_moonset(testing::utc(2026, 12, 16, 12, 0, 0), 40.7128, -74.006);
  ASSERT_TRUE(got.has_value());
  EXPECT_LE(std::llabs(difference_seconds(got->moonrise, testing::utc(2026, 12, 16, 16, 37, 46))),
            1);
  // The moonset is the one that follows this moonrise, already on the next UTC date, and not the
  // earlier one at 03:47.
  EXPECT_LE(std::llabs(difference_seconds(got->moonset, testing::utc(2026, 12, 17, 4, 50, 19))), 1);
}

TEST(SwissEphemeris, CalculationSwitchKeepsTheSeriesByDefault) {
  const CivilDate date{2026, 3, 5};
  const auto definition = SunriseDefinition::disc_center_geometric;
  // Exact equality, with no tolerance: the switch must only select a method and pass the arguments
  // on, including the offset of 1.5 minutes.
  EXPECT_EQ(sun_times(date, definition, 28.6, 77.2, 1.5, Calculation::standard),
            sun_times(date, definition, 28.6, 77.2, 1.5));
  EXPECT_EQ(sun_times(date, definition, 28.6, 77.2, 1.5, Calculation::precise),
            precise_sun_times(date, definition, 28.6, 77.2, 1.5));
}

// Without its files the library computes with its built-in Moshier theory,
// which still agrees to a few arc-seconds, and says so.
TEST(SwissEphemeris, FallsBackToMoshierWithoutFiles) {
  // The ephemeris files must be in use at the start; otherwise both sets of positions would come
  // from Moshier and the comparison would prove nothing.
  EXPECT_NE(swiss_ephemeris_description().find("ephemeris files in"), std::string::npos)
      << swiss_ephemeris_description();
  const UtcDateTime instant = testing::utc(2026, 12, 16, 12, 0, 0);
  const PrecisePositions with_files = precise_positions(instant, 40.7128, -74.006);
  use_ephemeris_folder("/nonexistent-orbilane-ephemeris");
  // Read while the missing folder is still set, because the description follows the current
  // folder.
  const std::string description = swiss_ephemeris_description();
  const PrecisePositions moshier = precise_positions(instant, 40.7128, -74.006);
  // Restored before the results are checked. Tests that run later in the same process would
  // otherwise work without the files.
  use_ephemeris_folder(ORBILANE_SWE_EPHE_DIR);
  EXPECT_NE(description.find("Moshier"), std::string::npos) << description;
  for (std::size_t k = 0; k < PRECISE_BODY_COUNT; ++k) {
    // Five arc-seconds is about 0.0014 degrees, looser than the one arc-second asked of the files.
    EXPECT_LT(degrees_apart(moshier.bodies[k].longitude_deg, with_files.bodies[k].longitude_deg),
              5 * ARC_SECOND_DEG)
        << k;
  }
  // Confirms that the folder was really restored for whatever runs next.
  EXPECT_NE(swiss_ephemeris_description().find("ephemeris files in"), std::string::npos);
}

}  // namespace
}  // namespace orbilane
