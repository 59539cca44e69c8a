#include "astronomy/sun_moon.h"

#include <gtest/gtest.h>

#include "astronomy/test_printers.h"

#include <cmath>

#include "support/dates.h"

namespace orbilane {
namespace {

using testing::date;

TEST(JulianDay, MatchesTheAnchorsOfTheMeeusFormula) {
  struct Case {
    UtcDateTime instant;
    double expected;
  };
  const Case cases[] = {
      {UtcDateTime{date(2000, 1, 1), 43200, 0}, 2451545.0},
      {UtcDateTime{date(2000, 1, 1), 0, 0}, 2451544.5},
      // Nanoseconds do not count.
      {UtcDateTime{date(2000, 1, 1), 0, 999'999'999}, 2451544.5},
      // January and February count as months 13 and 14 of the year before.
      {UtcDateTime{date(2024, 1, 15), 0, 0}, 2460324.5},
      {UtcDateTime{date(2024, 2, 29), 0, 0}, 2460369.5},
      {UtcDateTime{date(2024, 3, 1), 0, 0}, 2460370.5},
      // No Julian-calendar branch: 1582-10-04 is proleptic Gregorian.
      {UtcDateTime{date(1582, 10, 4), 0, 0}, 2299149.5},
      {UtcDateTime{date(1987, 6, 19), 43200, 0}, 2446966.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(julian_day(c.instant), c.expected) << format_civil_date(c.instant.date);
  }
  EXPECT_EQ(julian_day_at_midnight(date(2000, 1, 1)), 2451544.5);
  EXPECT_EQ(julian_centuries(2451545.0), 0.0);
}

TEST(NormalizeDegrees, KeepsAnglesInTheHalfOpenCircle) {
  const std::pair<double, double> cases[] = {
      {0.0, 0.0},
      {360.0, 0.0},
      {-360.0, 0.0},
      {370.5, 10.5},
      {-10.5, 349.5},
      {720.25, 0.25},
      // A remainder of -1e-15 plus 360 rounds to 360; it must read 0.
      {-1e-15, 0.0},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(normalize_degrees(in), out) << in;
}

TEST(Ayanamsa, HasTheLahiriBasesAtJ2000AndTheLinearRate) {
  EXPECT_EQ(lahiri_ayanamsa(0.0, AYANAMSA_SUN_MOON_BASE_DEG), 23.852);
  EXPECT_EQ(lahiri_ayanamsa(0.0, AYANAMSA_PLANET_BASE_DEG), 23.853);
  // 50.29 arc-seconds per Julian year.
  EXPECT_NEAR(lahiri_ayanamsa(365.25 * 100, 23.852) - 23.852, 5029.0 / 3600.0, 1e-12);
}

// Values worked out with a separate transcription of the series (same
// double-precision operations in the same order), so any reordering or typo
// shows up in the last bits.
TEST(SiderealSunMoon, ReproducesAnIndependentTranscriptionExactly) {
  struct Case {
    UtcDateTime instant;
    double sun, moon, elongation;
  };
  const Case cases[] = {
      {UtcDateTime{date(2000, 1, 1), 43200, 0}, 256.52055487880955, 199.4461470521342,
       302.9255921733247},
      {UtcDateTime{date(2024, 6, 21), 0, 0}, 65.93243429651682, 232.82268556375365,
       166.89025126723686},
      {UtcDateTime{date(2026, 3, 5), 36000, 0}, 320.6222935496103, 163.83192595492807,
       203.20963240531776},
      {UtcDateTime{date(1868, 10, 28), 8271, 0}, 192.9478616809267, 333.9857672032017,
       141.03790552227497},
      {UtcDateTime{date(2169, 4, 19), 13399, 0}, 3.262543572290074, 271.7104679289803,
       268.44792435669024},
      {UtcDateTime{date(1907, 2, 16), 3715, 0}, 303.6645510048981, 345.9855080731202,
       42.32095706822207},
  };
  for (const auto& c : cases) {
    const SiderealSunMoon got = sidereal_sun_moon(c.instant);
    EXPECT_EQ(got.sun_longitude_deg, c.sun) << format_civil_date(c.instant.date);
    EXPECT_EQ(got.moon_longitude_deg, c.moon) << format_civil_date(c.instant.date);
    EXPECT_EQ(got.elongation_deg, c.elongation) << format_civil_date(c.instant.date);
    EXPECT_EQ(elongation_at(c.instant), c.elongation);
    EXPECT_EQ(moon_longitude_at(c.instant), c.moon);
    EXPECT_EQ(yoga_sum_at(c.instant), normalize_degrees(c.sun + c.moon));
  }
}

// Against a full ephemeris (PyEphem, apparent ecliptic longitude of date):
// the low-precision series must stay within a few hundredths of a degree for
// the Sun and a tenth or so for the Moon, which catches sign and unit errors.
TEST(SiderealSunMoon, AgreesWithAFullEphemerisWithinTheSeriesAccuracy) {
  struct Case {
    UtcDateTime instant;
    double tropical_sun, tropical_moon;
  };
  const Case cases[] = {
      {UtcDateTime{date(2000, 1, 1), 43200, 0}, 280.3785834608801, 223.32762529971362},
      {UtcDateTime{date(2024, 6, 21), 0, 0}, 90.1318569064266, 257.0823064077492},
      {UtcDateTime{date(2026, 3, 5), 36000, 0}, 344.83770791313066, 188.0643247617353},
      {UtcDateTime{date(1950, 7, 15), 23400, 0}, 112.21010688521521, 112.89359142579353},
      {UtcDateTime{date(2080, 11, 2), 64800, 0}, 221.23643940280226, 106.4488923016835},
  };
  for (const auto& c : cases) {
    const double days = julian_day(c.instant) - 2451545.0;
    const double ayanamsa = lahiri_ayanamsa(days, AYANAMSA_SUN_MOON_BASE_DEG);
    const SiderealSunMoon got = sidereal_sun_moon(c.instant);
    EXPECT_NEAR(normalize_degrees(got.sun_longitude_deg + ayanamsa), c.tropical_sun, 0.02)
        << format_civil_date(c.instant.date);
    EXPECT_NEAR(normalize_degrees(got.moon_longitude_deg + ayanamsa), c.tropical_moon, 0.15)
        << format_civil_date(c.instant.date);
  }
}

TEST(SiderealSunMoon, AnglesStayInRangeFarFromJ2000) {
  for (int year : {-3000, -500, 1000, 1582, 2500, 4000, 9999}) {
    for (unsigned seconds : {0u, 43210u, 86399u}) {
      const SiderealSunMoon got = sidereal_sun_moon(UtcDateTime{date(year, 7, 1), seconds, 0});
      for (double angle : {got.sun_longitude_deg, got.moon_longitude_deg, got.elongation_deg}) {
        EXPECT_GE(angle, 0.0) << year;
        EXPECT_LT(angle, 360.0) << year;
      }
    }
  }
}

TEST(SolarEotDeclination, FollowsTheSeasons) {
  // Around the June solstice the declination is near +23.44 degrees and the
  // equation of time near -1.7 minutes; in early November it is near +16.4
  // minutes.
  const double june = julian_centuries(julian_day_at_midnight(date(2024, 6, 21)) + 0.5);
  const EotDeclination at_june = solar_eot_declination(june);
  EXPECT_NEAR(at_june.declination_rad * 180.0 / M_PI, 23.44, 0.02);
  EXPECT_NEAR(at_june.equation_of_time_minutes, -1.7, 0.3);
  const double november = julian_centuries(julian_day_at_midnight(date(2024, 11, 3)) + 0.5);
  EXPECT_NEAR(solar_eot_declination(november).equation_of_time_minutes, 16.4, 0.3);
}

}  // namespace
}  // namespace orbilane
