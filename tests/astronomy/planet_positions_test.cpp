#include "astronomy/planet_positions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "astronomy/sun_moon.h"

namespace orbilane {
namespace {

constexpr double J2000 = 2451545.0;

double signed_difference(double a, double b) {
  double delta = std::fmod(a - b, 360.0);
  if (delta > 180.0) delta -= 360.0;
  if (delta < -180.0) delta += 360.0;
  return delta;
}

std::string planet_label(std::size_t k) {
  constexpr std::array<const char*, KEPLER_PLANET_COUNT> names{"Mars", "Mercury", "Jupiter",
                                                               "Venus", "Saturn"};
  return names[k];
}

// Tropical longitudes referred to the mean equinox of date, from PyEphem 4.1.4
// (VSOP87). The mean-element model is approximate by design, so each planet
// has its own tolerance; they are tight enough that a wrong element, a wrong
// sign or the missing precession from the J2000.0 frame (0.35 degrees by 2025,
// 1.4 degrees by 2100) fails.
struct ReferenceEpoch {
  double julian_day;
  std::array<double, KEPLER_PLANET_COUNT> tropical_deg;  // Mars, Mercury, Jupiter, Venus, Saturn
};
constexpr std::array<ReferenceEpoch, 4> REFERENCE_EPOCHS{{
    {2448057.5, {10.680, 64.840, 105.783, 48.191, 294.053}},     // 1990-06-15 00:00 UT
    {2460676.5, {121.912, 259.875, 73.210, 327.716, 344.527}},   // 2025-01-01 00:00 UT
    {2469991.5, {325.890, 117.710, 127.944, 144.872, 307.307}},  // 2050-07-04 00:00 UT
    {2488069.5, {29.523, 288.014, 201.207, 320.076, 205.633}},   // 2100-01-01 00:00 UT
}};
constexpr std::array<double, KEPLER_PLANET_COUNT> TOLERANCE_DEG{0.05, 0.02, 0.15, 0.02, 0.25};

TEST(SiderealPlanetLongitudes, AgreeWithAnAccurateEphemeris) {
  for (const ReferenceEpoch& epoch : REFERENCE_EPOCHS) {
    const KeplerLongitudes sidereal = sidereal_planet_longitudes(epoch.julian_day);
    const double ayanamsa = lahiri_ayanamsa(epoch.julian_day - J2000, AYANAMSA_PLANET_BASE_DEG);
    for (std::size_t k = 0; k < KEPLER_PLANET_COUNT; ++k) {
      EXPECT_NEAR(signed_difference(sidereal[k] + ayanamsa, epoch.tropical_deg[k]), 0.0,
                  TOLERANCE_DEG[k])
          << planet_label(k) << " at JD " << epoch.julian_day;
    }
  }
}

TEST(SiderealPlanetLongitudes, StayInRangeFarFromJ2000) {
  for (double jd : {J2000 - 200000.0, J2000 - 0.3, J2000 + 0.7, J2000 + 250000.0}) {
    for (double longitude : sidereal_planet_longitudes(jd)) {
      EXPECT_GE(longitude, 0.0) << jd;
      EXPECT_LT(longitude, 360.0) << jd;
    }
  }
}

TEST(PrecessionSinceJ2000, IsZeroAtJ2000AndAboutFiftyArcSecondsAYear) {
  EXPECT_EQ(precession_since_j2000_deg(0.0), 0.0);
  EXPECT_NEAR(precession_since_j2000_deg(0.25) * 3600 / 25, 50.29, 0.02);
}

// Directions of motion checked against PyEphem day-to-day longitudes.
struct MotionCase {
  const char* date;
  double julian_day;
  std::array<bool, KEPLER_PLANET_COUNT> retrograde;  // Mars, Mercury, Jupiter, Venus, Saturn
};
constexpr std::array<MotionCase, 4> MOTION_CASES{{
    // Mercury retrograde 2024-04-01 to 04-25; Jupiter direct until 10-09.
    {"2024-04-10", 2460410.5, {false, true, false, false, false}},
    {"2024-06-01", 2460462.5, {false, false, false, false, false}},
    // Jupiter retrograde 2024-10-09 to 2025-02-04, Mercury again from 11-26.
    {"2024-12-01", 2460645.5, {false, true, true, false, false}},
    // Venus retrograde 2025-03-01 to 04-12, Mercury from 03-15.
    {"2025-03-25", 2460759.5, {false, true, false, true, false}},
}};

TEST(KeplerPositions, DirectionOfMotionAcrossKnownRetrogradePeriods) {
  for (const MotionCase& c : MOTION_CASES) {
    const KeplerPositions positions = kepler_positions(c.julian_day);
    EXPECT_EQ(positions.longitude_deg, sidereal_planet_longitudes(c.julian_day)) << c.date;
    for (std::size_t k = 0; k < KEPLER_PLANET_COUNT; ++k) {
      EXPECT_EQ(positions.retrograde[k], c.retrograde[k]) << planet_label(k) << " on " << c.date;
    }
  }
}

TEST(KeplerPositions, MotionAcrossTheZeroDegreePointIsNotAJump) {
  // Mercury crosses 0 degrees sidereal in retrograde motion near 2024-04-10 and
  // Mars crosses it in direct motion near 2024-06-01: the difference of the
  // two samples wraps by 360 degrees and must still give the true direction.
  for (double offset_days = -1.0; offset_days <= 1.0; offset_days += 0.05) {
    const KeplerPositions april = kepler_positions(2460410.5 + offset_days);
    EXPECT_TRUE(april.retrograde[static_cast<std::size_t>(KeplerPlanet::mercury)]) << offset_days;
    const KeplerPositions june = kepler_positions(2460462.5 + offset_days);
    EXPECT_FALSE(june.retrograde[static_cast<std::size_t>(KeplerPlanet::mars)]) << offset_days;
  }
}

TEST(RahuLongitude, IsTheMeanNodeLessTheAyanamsa) {
  EXPECT_NEAR(rahu_longitude(J2000), 125.04452 - 23.853, 1e-9);
  // The mean node regresses by about 19.3 degrees a year.
  EXPECT_NEAR(signed_difference(rahu_longitude(J2000 + 365.25), rahu_longitude(J2000)), -19.35,
              0.02);
}

TEST(TropicalAscendant, OnTheEquatorFollowsTheSiderealTimeQuadrants) {
  struct Case {
    double sidereal_time, expected;
  };
  for (const Case c : {Case{0.0, 90.0}, Case{90.0, 180.0}, Case{180.0, 270.0}, Case{270.0, 0.0}}) {
    const double ascendant = tropical_ascendant(c.sidereal_time, 23.4392911, 0.0);
    EXPECT_NEAR(signed_difference(ascendant, c.expected), 0.0, 1e-9) << c.sidereal_time;
  }
}

TEST(TropicalAscendant, LatitudeTiltsTheRisingPointTowardTheNearerSolstice) {
  // With the vernal point culminating, the ecliptic rises in Cancer north of
  // the equator and in Gemini south of it (London: about 26 degrees Cancer).
  EXPECT_NEAR(tropical_ascendant(0.0, 23.4392911, 51.5), 116.6, 0.1);
  EXPECT_NEAR(tropical_ascendant(0.0, 23.4392911, -51.5), 63.4, 0.1);
}

TEST(AscendantLongitude, IsTheTropicalAscendantLessTheAyanamsa) {
  // At J2000.0 on the equator at longitude 0 the local sidereal time is the
  // GMST of 280.46061837 degrees.
  const double tropical = tropical_ascendant(280.46061837, 23.4392911, 0.0);
  EXPECT_NEAR(signed_difference(ascendant_longitude(J2000, 0.0, 0.0), tropical - 23.853), 0.0,
              1e-9);
  // Moving east by 15 degrees is the same as waiting one sidereal hour.
  EXPECT_NEAR(ascendant_longitude(J2000, 30.0, 15.0),
              ascendant_longitude(J2000 + 1.0 / 24.0 * 0.99726956633, 30.0, 0.0), 1e-4);
}

}  // namespace
}  // namespace orbilane
