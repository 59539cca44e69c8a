/*
 * Tests the Panchang limbs in two stages: which limb a given Sun and Moon fall in, and when the
 * limbs current at sunrise begin or end. The first stage feeds fixed longitudes to limb_indices
 * and reads the results through the name and lord tables. The second runs find_limb_times on a
 * LinearSky, whose constant rates turn the degrees still to go into an exact crossing time to
 * compare with.
 */
#include "panchang/limbs.h"

#include <gtest/gtest.h>

#include <string_view>

#include "linear_sky.h"
#include "panchang/panchang_tables.h"

namespace orbilane {
namespace {

using testing::LinearSky;
using testing::seconds_to_advance;

// Serves both as the origin of the synthetic sky and as the start of the search, so the degrees in
// an EndCase convert directly into seconds from this instant.
const UtcDateTime SUNRISE = utc_at(CivilDate{2026, 3, 5}, 11, 21, 57);

struct IndexCase {
  const char* name;
  double sun_deg;
  double moon_deg;
  std::string_view tithi;
  Planet tithi_lord;
  std::string_view karana;
  std::string_view karana2;
  std::string_view nakshatra;
  Planet nakshatra_lord;
  std::string_view yoga;
  std::string_view sun_sign;
  std::string_view moon_sign;
};

TEST(LimbIndices, NamesAndLordsAtTheBoundaries) {
  const IndexCase cases[] = {
      {"new moon at 0", 0.0, 0.0, "Prathama", Planet::sun, "Kimstughna", "Bava", "Ashwini",
       Planet::mars, "Vishkumbha", "Mesha", "Mesha"},
      {"elongation 354", 10.0, 4.0, "Amavasya", Planet::mars, "Naga", "Kimstughna", "Ashwini",
       Planet::mars, "Priti", "Mesha", "Mesha"},
      {"elongation 359.9", 100.0, 99.9, "Amavasya", Planet::mars, "Naga", "Kimstughna", "Pushya",
       Planet::saturn, "Vajra", "Karka", "Karka"},
      {"elongation 167.5", 0.0, 167.5, "Chaturdashi", Planet::jupiter, "Vanija", "Vishti", "Hasta",
       Planet::moon, "Vyaghata", "Mesha", "Kanya"},
      {"elongation 170", 200.0, 10.0, "Purnima", Planet::mars, "Vishti", "Bava", "Ashwini",
       Planet::mars, "Siddhi", "Tula", "Mesha"},
      {"elongation 342", 30.0, 12.0, "Chaturdashi", Planet::jupiter, "Shakuni", "Chatushpada",
       "Ashwini", Planet::mars, "Saubhagya", "Vrishabha", "Mesha"},
      {"Magha", 0.0, 9.0 * NAKSHATRA_SPAN_DEG + 1.0, "Ekadashi", Planet::mercury, "Vanija",
       "Vishti", "Magha", Planet::mars, "Ganda", "Mesha", "Simha"},
      {"Moola", 359.0, 18.0 * NAKSHATRA_SPAN_DEG + 0.5, "Shashthi", Planet::jupiter, "Gara",
       "Vanija", "Moola", Planet::mars, "Variyan", "Meena", "Dhanu"},
  };
  for (const IndexCase& c : cases) {
    // The elongation has to be normalised as the real one is: Moon 4 and Sun 10 differ by -6,
    // which becomes 354. Then 354 / 12 = 29.5 gives Tithi index 29 (Amavasya) and 354 / 6 = 59
    // gives Karana 59 (Naga).
    const SiderealSunMoon sky{c.sun_deg, c.moon_deg, normalize_degrees(c.moon_deg - c.sun_deg)};
    const LimbIndices i = limb_indices(sky);
    EXPECT_EQ(TITHI_NAMES[i.tithi], c.tithi) << c.name;
    EXPECT_EQ(tithi_lord(i.tithi), c.tithi_lord) << c.name;
    EXPECT_EQ(karana_name(i.karana), c.karana) << c.name;
    // The second Karana is the one after the first, and it wraps: after 59 (Naga) comes 0
    // (Kimstughna).
    EXPECT_EQ(karana_name(i.karana2), c.karana2) << c.name;
    EXPECT_EQ(NAKSHATRAS[i.nakshatra].name, c.nakshatra) << c.name;
    EXPECT_EQ(NAKSHATRAS[i.nakshatra].lord, c.nakshatra_lord) << c.name;
    // The Yoga comes from Sun + Moon, which wraps as well: 359 + 240.5 = 599.5 becomes 239.5, and
    // 239.5 / 13.3333 = 17.96 gives index 17 (Variyan).
    EXPECT_EQ(YOGA_NAMES[i.yoga], c.yoga) << c.name;
    EXPECT_EQ(SIGN_NAMES[i.sun_sign], c.sun_sign) << c.name;
    EXPECT_EQ(SIGN_NAMES[i.moon_sign], c.moon_sign) << c.name;
  }
}

// Seven names repeat eight times over the indices 1 to 56. Index 0 lies outside the cycle, and 57
// starts the fixed names at the end.
TEST(KaranaNames, MovableKaranasCycleFromOne) {
  EXPECT_EQ(karana_name(1), "Bava");
  EXPECT_EQ(karana_name(7), "Vishti");
  EXPECT_EQ(karana_name(8), "Bava");
  EXPECT_EQ(karana_name(56), "Vishti");
  EXPECT_EQ(karana_name(57), "Shakuni");
}

// Offset of an end instant from the closed-form crossing, in seconds.
double offset_from(UtcDateTime end, double crossing_seconds_after_sunrise) {
  // Positive when the found instant is later than the exact crossing. For an instant before
  // sunrise both terms are negative, so the same formula holds.
  return static_cast<double>(difference_seconds(end, SUNRISE)) - crossing_seconds_after_sunrise;
}

struct EndCase {
  const char* name;
  double sun_deg;
  double moon_deg;
  // Degrees still to go at sunrise for each limb (elongation for Tithi and
  // Karanas, Moon for Nakshatra, Sun + Moon for Yoga).
  double tithi_to_go;
  double karana_to_go;
  // Measured from sunrise, not from the end of the first Karana, so it is 6 degrees more than
  // karana_to_go.
  double karana2_to_go;
  double nakshatra_to_go;
  // For Sun 50 and Moon 50 the sum is 100, or 7.5 spans, so the Yoga ends at 8 spans (106.67) with
  // 6.67 degrees to go.
  double yoga_to_go;
  double nakshatra_since;  // degrees the Moon has moved since entering its Nakshatra
};

TEST(LimbTimes, EndsFollowTheBoundariesOfTheLimbsCurrentAtSunrise) {
  const EndCase cases[] = {
      // Elongation exactly 0: Tithi boundary 12, Karana 6, second Karana 12.
      {"elongation 0", 50.0, 50.0, 12.0, 6.0, 12.0, 4.0 * NAKSHATRA_SPAN_DEG - 50.0,
       8.0 * NAKSHATRA_SPAN_DEG - 100.0, 50.0 - 3.0 * NAKSHATRA_SPAN_DEG},
      // Elongation 355 (Naga): Tithi and Karana end at the wrap to 0, the second
      // Karana (Kimstughna) at 6.
      {"elongation 355", 20.0, 15.0, 5.0, 5.0, 11.0, 2.0 * NAKSHATRA_SPAN_DEG - 15.0,
       3.0 * NAKSHATRA_SPAN_DEG - 35.0, 15.0 - NAKSHATRA_SPAN_DEG},
  };
  for (const EndCase& c : cases) {
    const LinearSky sky{SUNRISE, c.sun_deg, c.moon_deg};
    const LimbTimes t = find_limb_times(SUNRISE, sky);
    const double elong_rate = sky.elongation_deg_per_day();
    // Sun and Moon both add to the sum, so it grows at 1 + 13.2 = 14.2 degrees a day, while the
    // elongation grows at 12.2.
    const double yoga_rate = sky.sun_deg_per_day + sky.moon_deg_per_day;
    // The search yields whole seconds, hence the tolerance of 2. For 12 degrees at 12.2 a day the
    // crossing is about 84984 seconds after sunrise.
    EXPECT_NEAR(offset_from(t.tithi_end, seconds_to_advance(c.tithi_to_go, elong_rate)), 0.0, 2.0)
        << c.name;
    EXPECT_NEAR(offset_from(t.karana_end, seconds_to_advance(c.karana_to_go, elong_rate)), 0.0, 2.0)
        << c.name;
    EXPECT_NEAR(offset_from(t.karana2_end, seconds_to_advance(c.karana2_to_go, elong_rate)), 0.0,
                2.0)
        << c.name;
    EXPECT_NEAR(
        offset_from(t.nakshatra_end, seconds_to_advance(c.nakshatra_to_go, sky.moon_deg_per_day)),
        0.0, 2.0)
        << c.name;
    EXPECT_NEAR(offset_from(t.yoga_end, seconds_to_advance(c.yoga_to_go, yoga_rate)), 0.0, 2.0)
        << c.name;
    // The start lies before sunrise, hence the minus sign: 10 degrees at 13.2 a day put it about
    // 65455 seconds earlier.
    EXPECT_NEAR(offset_from(t.nakshatra_start,
                            -seconds_to_advance(c.nakshatra_since, sky.moon_deg_per_day)),
                0.0, 2.0)
        << c.name;
  }
}

}  // namespace
}  // namespace orbilane
