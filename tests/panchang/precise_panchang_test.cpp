#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "astronomy/engine_config.h"
#include "astronomy/swiss_ephemeris.h"
#include "astronomy/time_zone.h"
#include "hora/hora_day.h"
#include "panchang/graha_table.h"
#include "panchang/panchang_day.h"
#include "panchang/panchang_tables.h"

#include "support/dates.h"

namespace orbilane {
namespace {

struct Place {
  const char* name;
  CivilDate date;
  double latitude, longitude;
};

constexpr Place PLACES[] = {
    {"New Delhi", {2026, 3, 5}, 28.6139, 77.209},
    {"New York, spring forward", {2026, 3, 8}, 40.7128, -74.006},
    {"London", {2025, 7, 4}, 51.5074, -0.1278},
    {"Sydney", {2026, 12, 16}, -33.8688, 151.2093},
    {"65 N in winter", {2026, 1, 10}, 65.0, 25.0},
};

// An end is the first whole second (within the search's two) at which the
// Swiss Ephemeris angle has moved from its value at the start onto the
// boundary: just before it, the boundary is still ahead.
void expect_crossing(const std::function<double(UtcDateTime)>& angle, UtcDateTime start,
                     UtcDateTime end, double boundary, const std::string& what) {
  const double start_angle = angle(start);
  const double target = normalize_degrees(normalize_degrees(boundary) - start_angle);
  const auto advance = [&](UtcDateTime t) { return normalize_degrees(angle(t) - start_angle); };
  EXPECT_GE(advance(end), target) << what;
  EXPECT_LT(advance(add_seconds(end, -2)), target) << what;
}

TEST(PrecisePanchang, LimbEndsSitOnThePreciseBoundariesToTwoSeconds) {
  for (const Place& p : PLACES) {
    const PanchangInstants got =
        panchang_instants(p.date, p.latitude, p.longitude, Calculation::precise);
    const UtcDateTime r = got.reference.sunrise;
    const LimbIndices& i = got.limbs.indices;
    const std::string name = p.name;
    expect_crossing(precise_elongation_at, r, got.limbs.tithi_end,
                    static_cast<double>(i.tithi + 1) * TITHI_SPAN_DEG, name + " tithi");
    expect_crossing(precise_elongation_at, r, got.limbs.karana_end,
                    static_cast<double>(i.karana + 1) * KARANA_SPAN_DEG, name + " karana");
    expect_crossing(precise_moon_longitude_at, r, got.limbs.nakshatra_end,
                    static_cast<double>(i.nakshatra + 1) * NAKSHATRA_SPAN_DEG, name + " nakshatra");
    expect_crossing(precise_yoga_sum_at, r, got.limbs.yoga_end,
                    static_cast<double>(i.yoga + 1) * YOGA_SPAN_DEG, name + " yoga");
    EXPECT_EQ(i.tithi, static_cast<std::size_t>(precise_elongation_at(r) / TITHI_SPAN_DEG)) << name;
  }
}

// The precise Panchang shows the Swiss Ephemeris sunrise and sunset as they
// are, and the real moonrise: the first after sunrise.
TEST(PrecisePanchang, SunAndMoonTimesAreTheEphemerisTimes) {
  for (const Place& p : PLACES) {
    const PanchangInstants got =
        panchang_instants(p.date, p.latitude, p.longitude, Calculation::precise);
    const SunTimes sun = std::get<SunTimes>(precise_sun_times(
        p.date, SunriseDefinition::upper_limb_refraction, p.latitude, p.longitude, 0));
    EXPECT_EQ(got.reference.sunrise, sun.sunrise) << p.name;
    EXPECT_EQ(got.reference.sunset, sun.sunset) << p.name;
    ASSERT_TRUE(got.moon.has_value()) << p.name;
    EXPECT_GT(got.moon->moonrise, got.reference.sunrise) << p.name;
    EXPECT_LT(difference_seconds(got.moon->moonrise, got.reference.sunrise), 26 * 3600) << p.name;
    EXPECT_GT(got.moon->moonset, got.moon->moonrise) << p.name;
  }
}

TEST(PrecisePanchang, PolarDateStillGivesEveryText) {
  const EngineConfig polar{.latitude = 89.9,
                           .longitude = 0.0,
                           .zone = ZoneId::from_name("UTC"),
                           .calculation = Calculation::precise};
  const PanchangDay day = compute_panchang({2024, 6, 21}, polar, ClockFormat::hour24);
  EXPECT_EQ(day.sunrise, "06:00");
  EXPECT_EQ(day.sunset, "18:00");
  for (const std::string* text : {&day.moonrise, &day.tithi_end, &day.yoga_end, &day.varjyam}) {
    EXPECT_FALSE(text->empty());
  }
}

// Beyond the years the Swiss Ephemeris computes, the built-in formulas serve
// rather than a sky of zeros.
TEST(PrecisePanchang, YearsBeyondTheEphemerisUseTheBuiltInFormulas) {
  const EngineConfig standard{
      .latitude = 28.6, .longitude = 77.2, .zone = ZoneId::from_name("UTC")};
  EngineConfig precise = standard;
  precise.calculation = Calculation::precise;
  const ClockFormat h24 = ClockFormat::hour24;
  for (const CivilDate date : {CivilDate{3500, 1, 1}, CivilDate{-4000, 6, 1}}) {
    EXPECT_EQ(compute_panchang(date, precise, h24), compute_panchang(date, standard, h24))
        << date.year;
    const UtcDateTime noon = utc_at(date, 12, 0, 0);
    EXPECT_EQ(compute_graha_table(date, date, noon, precise, h24),
              compute_graha_table(date, date, noon, standard, h24))
        << date.year;
  }
  // Inside the span, near its ends, the ephemeris still answers.
  const CivilDate early{-2900, 6, 1};
  EXPECT_NE(compute_panchang(early, precise, h24), compute_panchang(early, standard, h24));
}

// The Hora day keeps its calibration on the precise sunrise and sunset.
TEST(PreciseHoraDay, CalibrationAppliesToThePreciseTimes) {
  AppSettings settings;
  settings.calculation = Calculation::precise;
  settings.sunrise_definition = SunriseDefinition::disc_center_refraction;
  settings.sunrise_offset_minutes = 2.0;
  const EngineConfig config = engine_config(settings);
  const CivilDate date{2026, 12, 16};
  const HoraDay day = std::get<HoraDay>(build_hora_day(date, config));
  const SunTimes sun = std::get<SunTimes>(
      precise_sun_times(date, settings.sunrise_definition, config.latitude, config.longitude, 2.0));
  EXPECT_EQ(day.sunrise, add_seconds(sun.sunrise, -118));
  EXPECT_EQ(day.sunset, add_seconds(sun.sunset, 113));
  const HoraDay plain = std::get<HoraDay>(build_hora_day_uncalibrated(date, config));
  EXPECT_EQ(plain.sunrise, sun.sunrise);
  // Between the calibrated and the computed sunrise the instant still belongs
  // to the day before.
  const CivilDate day_before{2026, 12, 15};
  EXPECT_EQ(vedic_date_of(add_seconds(sun.sunrise, -60), config), day_before);
  EXPECT_EQ(vedic_date_of(sun.sunrise, config), date);
}

TEST(PreciseGrahaTable, RetrogradeFollowsTheEphemerisSpeed) {
  const UtcDateTime now = testing::utc(2026, 12, 16, 12, 0, 0);
  const GrahaTable table = compute_graha_table(
      {2026, 12, 16}, {2026, 12, 16}, now,
      EngineConfig{.zone = ZoneId::from_name("UTC"), .calculation = Calculation::precise},
      ClockFormat::hour24);
  // Jupiter (row 5) stood retrograde that day, Saturn (row 7) direct.
  EXPECT_TRUE(table.rows[5].retrograde);
  EXPECT_FALSE(table.rows[7].retrograde);
  EXPECT_EQ(table.rows[0].degree_text, "26°13'");  // ascendant 236.218, Vrischika
  EXPECT_EQ(table.rows[2].sign_name, "Kumbha");
  EXPECT_EQ(table.header_label, "12(Dec)/16/2026 12:00");
  EXPECT_NEAR(table.ayanamsa, 24.2364, 1e-3);
}

}  // namespace
}  // namespace orbilane
