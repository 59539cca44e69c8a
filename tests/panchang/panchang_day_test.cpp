#include "panchang/panchang_day.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "astronomy/time_zone.h"
#include "panchang/panchang_tables.h"

#include "support/dates.h"

namespace orbilane {
namespace {

using testing::utc;

std::int64_t seconds_off(UtcDateTime ours, UtcDateTime reference) {
  return std::llabs(difference_seconds(ours, reference));
}

// Times from an independent ephemeris (PyEphem, apparent geocentric
// longitudes of date, the same linear ayanamsa). The closed-form series here
// are approximate, so the check allows a few minutes: enough to catch a wrong
// sign, unit or table, which move ends by hours.
struct ReferenceDay {
  const char* name;
  CivilDate date;
  double latitude;
  double longitude;
  UtcDateTime sunrise;
  UtcDateTime sunset;
  std::size_t tithi;
  std::size_t nakshatra;
  std::size_t yoga;
  UtcDateTime tithi_end;
  UtcDateTime nakshatra_end;
  UtcDateTime yoga_end;
};

TEST(PanchangInstants, AgreeWithAnIndependentEphemeris) {
  const ReferenceDay days[] = {
      {"New York",
       {2026, 3, 5},
       40.7128,
       -74.006,
       utc(2026, 3, 5, 11, 23, 20),
       utc(2026, 3, 5, 22, 52, 8),
       16,
       12,
       9,
       utc(2026, 3, 5, 11, 34, 7),
       utc(2026, 3, 6, 3, 59, 13),
       utc(2026, 3, 6, 1, 34, 11)},
      {"Kolkata",
       {2026, 1, 1},
       22.5726,
       88.3639,
       utc(2026, 1, 1, 0, 46, 19),
       utc(2026, 1, 1, 11, 33, 44),
       12,
       3,
       22,
       utc(2026, 1, 1, 16, 52, 41),
       utc(2026, 1, 1, 17, 17, 52),
       utc(2026, 1, 1, 11, 41, 26)},
      // Sunrise falls on the previous UTC date.
      {"Kolkata in July",
       {2025, 7, 4},
       22.5726,
       88.3639,
       utc(2025, 7, 3, 23, 26, 21),
       utc(2025, 7, 4, 12, 55, 33),
       8,
       13,
       19,
       utc(2025, 7, 4, 11, 2, 15),
       utc(2025, 7, 4, 11, 19, 24),
       utc(2025, 7, 4, 14, 4, 11)},
  };
  for (const ReferenceDay& d : days) {
    const PanchangInstants p = panchang_instants(d.date, d.latitude, d.longitude);
    // The reference sunrise and sunset sit 115 s before and 130 s after the
    // computed ones; the horizon differs a little from the ephemeris's.
    EXPECT_LE(seconds_off(add_seconds(p.reference.sunrise, 115), d.sunrise), 60) << d.name;
    EXPECT_LE(seconds_off(add_seconds(p.reference.sunset, -130), d.sunset), 60) << d.name;
    EXPECT_EQ(p.limbs.indices.tithi, d.tithi) << d.name;
    EXPECT_EQ(p.limbs.indices.nakshatra, d.nakshatra) << d.name;
    EXPECT_EQ(p.limbs.indices.yoga, d.yoga) << d.name;
    EXPECT_LE(seconds_off(p.limbs.tithi_end, d.tithi_end), 600) << d.name;
    EXPECT_LE(seconds_off(p.limbs.nakshatra_end, d.nakshatra_end), 600) << d.name;
    EXPECT_LE(seconds_off(p.limbs.yoga_end, d.yoga_end), 600) << d.name;
  }
}

TEST(PanchangInstants, KaranasAndNakshatraSpanHangTogether) {
  const PanchangInstants p = panchang_instants({2026, 3, 5}, 40.7128, -74.006);
  const LimbTimes& l = p.limbs;
  // Two Karanas make a Tithi, so the first ends no later than the Tithi and
  // the second starts where the first ends.
  EXPECT_LE(l.karana_end, l.tithi_end);
  EXPECT_GT(l.karana2_end, l.karana_end);
  EXPECT_LT(l.nakshatra_start, p.reference.sunrise);
  EXPECT_GT(l.nakshatra_end, p.reference.sunrise);
  // About a day per Nakshatra (the Moon moves 12 to 15 degrees a day).
  const std::int64_t span = difference_seconds(l.nakshatra_end, l.nakshatra_start);
  EXPECT_GT(span, 20 * 3600);
  EXPECT_LT(span, 28 * 3600);
}

TEST(ComputePanchang, PolarDateUsesTheFixedStandInTimes) {
  const ZoneId utc_zone = ZoneId::from_name("UTC");
  for (const double latitude : {89.9, -89.9}) {
    const PanchangDay day = compute_panchang(
        {2024, 6, 21}, EngineConfig{.latitude = latitude, .longitude = 0.0, .zone = utc_zone},
        ClockFormat::hour24);
    EXPECT_EQ(day.sunrise, "05:58") << latitude;  // 06:00:00 - 115 s
    EXPECT_EQ(day.sunset, "18:02") << latitude;   // 18:00:00 + 130 s
    EXPECT_EQ(day.brahma_muhurta, "04:28 to 05:13") << latitude;
    for (const std::string* text :
         {&day.moonrise, &day.moonset, &day.tithi_end, &day.nakshatra_end, &day.yoga_end,
          &day.karana_end, &day.karana2_end, &day.rahu_kalam, &day.yamaganda, &day.gulikai_kalam,
          &day.dur_muhurtam, &day.abhijit, &day.varjyam}) {
      EXPECT_FALSE(text->empty()) << latitude;
    }
  }
}

TEST(ComputePanchang, WeekdayPeriodsFollowTheCivilDate) {
  const EngineConfig new_york;
  // 2026-03-08 is a Sunday: Rahu Kalam is the last eighth of the day.
  const PanchangDay sunday = compute_panchang({2026, 3, 8}, new_york, ClockFormat::hour24);
  EXPECT_EQ(sunday.rahu_kalam.substr(sunday.rahu_kalam.size() - sunday.sunset.size()),
            sunday.sunset);
  // 2026-03-07 is a Saturday: Dur Muhurtam is the first muhurta.
  const PanchangDay saturday = compute_panchang({2026, 3, 7}, new_york, ClockFormat::hour24);
  EXPECT_EQ(saturday.dur_muhurtam.substr(0, saturday.sunrise.size()), saturday.sunrise);
}

TEST(ComputePanchang, NamesLordsAndClockFormats) {
  const EngineConfig new_york;
  const PanchangDay h24 = compute_panchang({2026, 3, 5}, new_york, ClockFormat::hour24);
  const PanchangDay h12 = compute_panchang({2026, 3, 5}, new_york, ClockFormat::hour12);
  EXPECT_EQ(h24.tithi, "Dwitiya");
  EXPECT_EQ(h24.tithi_lord, Planet::moon);
  EXPECT_EQ(h24.nakshatra, "Hasta");
  EXPECT_EQ(h24.nakshatra_lord, Planet::moon);
  EXPECT_EQ(h24.yoga, "Ganda");
  EXPECT_EQ(h24.karana, karana_name(33));
  EXPECT_EQ(h24.karana2, karana_name(34));
  // Reference sunrise 11:21:57 UTC is 06:21 EST; reference sunset 22:53:48 UTC
  // is 17:53 EST.
  EXPECT_EQ(h24.sunrise, "06:21");
  EXPECT_EQ(h12.sunrise, "6:21 AM");
  EXPECT_EQ(h24.sunset, "17:53");
  EXPECT_EQ(h12.sunset, "5:53 PM");
  EXPECT_EQ(h24.brahma_muhurta, "04:51 to 05:36");
  EXPECT_EQ(h12.brahma_muhurta, "4:51 AM to 5:36 AM");
  EXPECT_EQ(h24.tithi, h12.tithi);
}

}  // namespace
}  // namespace orbilane
