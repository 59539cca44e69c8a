/*
 * Tests how a sky longitude becomes a table row, how ten such rows make up a table, and which
 * instant a table is computed for. Rows are checked first at sign, Nakshatra and pada edges; after
 * that graha_row itself builds the expected rows of a whole table. graha_instant keeps the present
 * instant for the current date and otherwise looks for the same local clock time on the selected
 * date. The table tests lean on that choice: they pass equal dates when an instant has to be used
 * unchanged.
 */
#include "panchang/graha_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "astronomy/planet_positions.h"
#include "astronomy/sun_moon.h"

#include "support/dates.h"

namespace orbilane {
namespace {

ZoneId zone(std::string_view name) {
  return ZoneId::find(name).value();
}

using testing::utc;

// The casts are explicit because brace initialisation does not accept a narrowing conversion from
// a run-time unsigned value. A month or day above 255 would wrap silently.
constexpr CivilDate date(int year, unsigned month, unsigned day) {
  return CivilDate{year, static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)};
}

// The table at exactly this instant: the selected date is the current one.
GrahaTable table_at(UtcDateTime instant, const ZoneId& zone,
                    ClockFormat clock_format = ClockFormat::hour12) {
  // What counts is that the two dates are equal, not which date they name. Both are the UTC date,
  // which can differ from the local one: 20:00 UTC on 14 December is already the 15th in Kolkata,
  // and the label still has to show the 15th.
  return compute_graha_table(instant.date, instant.date, instant, EngineConfig{.zone = zone},
                             clock_format);
}

// The table for another selected date, seen from latitude 40.7, longitude -74.
GrahaTable table_near_new_york(CivilDate selected, CivilDate current, UtcDateTime now,
                               const ZoneId& zone) {
  // The ascendant depends on the position, so whole tables built here are compared only with
  // others built here. table_at leaves the position at its default, which can give another row 0.
  return compute_graha_table(selected, current, now,
                             EngineConfig{.latitude = 40.7, .longitude = -74.0, .zone = zone},
                             ClockFormat::hour12);
}

struct RowCase {
  double longitude;
  unsigned sign_index;
  std::string_view sign_name;
  // Whole degrees inside the sign, not along the circle: 185.51 gives 5, because Tula starts at
  // 180.
  std::uint32_t degrees;
  // Cut down, not rounded: 29.999 leaves 59.94 minutes and must give 59, where rounding would give
  // 60.
  std::uint32_t minutes;
  std::string_view degree_text;
  std::string_view nakshatra_name;
  // Quarter of the Nakshatra, counted from 1. For 300.5, 300.5 / 13.3333 = 22.5375, so the
  // Nakshatra has index 22 (Dhanishta), and 0.5375 x 4 = 2.15 lies in the third quarter.
  unsigned pada;
};

TEST(GrahaRow, SignDegreeNakshatraAndPadaAtTheirBoundaries) {
  constexpr std::array<RowCase, 9> cases{{
      {0.0, 0, "Mesha", 0, 0, "0°0'", "Ashwini", 1},
      {3.3333333333333335, 0, "Mesha", 3, 20, "3°20'", "Ashwini", 2},
      {13.3, 0, "Mesha", 13, 18, "13°18'", "Ashwini", 4},
      {13.34, 0, "Mesha", 13, 20, "13°20'", "Bharani", 1},
      {29.999, 0, "Mesha", 29, 59, "29°59'", "Krittika", 1},
      // The Nakshatra span 13.333333333333334 is rounded up, so the pada
      // boundary that falls at 30 degrees lies a rounding error above it.
      {30.0, 1, "Vrishabha", 0, 0, "0°0'", "Krittika", 1},
      {185.51, 6, "Tula", 5, 30, "5°30'", "Chitra", 4},
      {300.5, 10, "Kumbha", 0, 30, "0°30'", "Dhanishta", 3},
      {359.99, 11, "Meena", 29, 59, "29°59'", "Revati", 4},
  }};
  for (const RowCase& c : cases) {
    // The two flags differ on purpose, so a row that mixed up retrograde and is_ascendant would
    // fail below.
    const GrahaRow row = graha_row("Ma", "Mars", c.longitude, true, false);
    EXPECT_EQ(row.sign_index, c.sign_index) << c.longitude;
    EXPECT_EQ(row.sign_name, c.sign_name) << c.longitude;
    EXPECT_EQ(row.degrees, c.degrees) << c.longitude;
    EXPECT_EQ(row.minutes, c.minutes) << c.longitude;
    EXPECT_EQ(row.degree_text, c.degree_text) << c.longitude;
    EXPECT_EQ(row.nakshatra_name, c.nakshatra_name) << c.longitude;
    EXPECT_EQ(row.pada, c.pada) << c.longitude;
    EXPECT_EQ(row.short_name, "Ma");
    EXPECT_EQ(row.name, "Mars");
    EXPECT_TRUE(row.retrograde);
    EXPECT_FALSE(row.is_ascendant);
  }
}

TEST(GrahaTable, AtJ2000UsesThePlanetAyanamsaAndTheFixedRowOrder) {
  const UtcDateTime j2000 = utc(2000, 1, 1, 12, 0);
  const GrahaTable table = table_at(j2000, zone("Etc/UTC"));
  EXPECT_EQ(table.ayanamsa, 23.853);

  constexpr std::array<std::string_view, GRAHA_ROW_COUNT> short_names{"As", "Su", "Mo", "Ma", "Me",
                                                                      "Jp", "Ve", "Sa", "Ra", "Ke"};
  constexpr std::array<std::string_view, GRAHA_ROW_COUNT> names{
      "Ascendant", "Sun", "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn", "Rahu", "Ketu"};
  // The order is a contract: the tests below address rows by number, with 1 for the Sun, 7 for
  // Saturn, and 8 and 9 for the nodes.
  for (std::size_t i = 0; i < GRAHA_ROW_COUNT; ++i) {
    EXPECT_EQ(table.rows[i].short_name, short_names[i]) << i;
    EXPECT_EQ(table.rows[i].name, names[i]) << i;
    EXPECT_EQ(table.rows[i].is_ascendant, i == 0) << i;
  }

  // The Sun and the Moon keep their own series and its 23.852 base.
  const SiderealSunMoon sun_moon = sidereal_sun_moon(j2000);
  EXPECT_EQ(table.rows[1], graha_row("Su", "Sun", sun_moon.sun_longitude_deg, false, false));
  EXPECT_EQ(table.rows[2], graha_row("Mo", "Moon", sun_moon.moon_longitude_deg, false, false));
  // Saturn was retrograde at J2000.0 (station in mid-January 2000), the others direct.
  const double jd = julian_day(j2000);
  // Saturn is at index 4 of the planet longitudes but in row 7, as the Ascendant, the Sun and the
  // Moon come before the planets.
  EXPECT_EQ(table.rows[7],
            graha_row("Sa", "Saturn", sidereal_planet_longitudes(jd)[4], true, false));
  // table_at sets no coordinates, so this expectation ties the test to the default position of
  // EngineConfig. Changing that default means changing these numbers too.
  EXPECT_EQ(table.rows[0],
            graha_row("As", "Ascendant", ascendant_longitude(jd, 40.7128, -74.006), false, true));
}

TEST(GrahaTable, NodesAreOppositeAndRetrogradeLuminariesAndAscendantNever) {
  const ZoneId utc_zone = zone("Etc/UTC");
  // 22 years (1950 to 2097) with three months each give 66 tables, which spread the nodes over
  // many signs.
  for (int year = 1950; year <= 2100; year += 7) {
    for (unsigned month : {1u, 5u, 9u}) {
      const GrahaTable table = table_at(utc(year, month, 13, 5, 17), utc_zone);
      const GrahaRow& rahu = table.rows[8];
      const GrahaRow& ketu = table.rows[9];
      // Half a circle is exactly six signs, so the sign moves by 6 modulo 12 (9 becomes 3) while
      // the degree text inside the sign stays the same.
      EXPECT_EQ((rahu.sign_index + 6) % 12, ketu.sign_index) << year << "-" << month;
      EXPECT_EQ(rahu.degree_text, ketu.degree_text) << year << "-" << month;
      EXPECT_TRUE(rahu.retrograde);
      EXPECT_TRUE(ketu.retrograde);
      EXPECT_FALSE(table.rows[0].retrograde);
      EXPECT_FALSE(table.rows[1].retrograde);
      EXPECT_FALSE(table.rows[2].retrograde);
    }
  }
}

TEST(GrahaTable, HeaderLabelIsTheLocalDateAndTimeInTheClockFormat) {
  const ZoneId kolkata = zone("Asia/Kolkata");
  // 00:35 UTC is 06:05 in Kolkata; 20:00 UTC on the 14th is already the 15th there.
  EXPECT_EQ(table_at(utc(2026, 12, 15, 0, 35, 59), kolkata).header_label,
            "12(Dec)/15/2026 6:05 AM");
  // The 24-hour form pads the hour to two digits, the 12-hour form does not. Both drop the 59
  // seconds instead of rounding up to 06:06.
  EXPECT_EQ(table_at(utc(2026, 12, 15, 0, 35, 59), kolkata, ClockFormat::hour24).header_label,
            "12(Dec)/15/2026 06:05");
  EXPECT_EQ(table_at(utc(2026, 12, 14, 20, 0), kolkata).header_label, "12(Dec)/15/2026 1:30 AM");
  EXPECT_EQ(
      table_at(utc(2026, 3, 5, 17, 40), zone("America/New_York"), ClockFormat::hour24).header_label,
      "03(Mar)/05/2026 12:40");
}

TEST(GrahaInstant, TheCurrentVedicDateUsesThePresentInstant) {
  const UtcDateTime now = utc(2026, 3, 5, 10, 59, 31);
  // Before sunrise the Vedic date is the day before the calendar date.
  EXPECT_EQ(graha_instant(date(2026, 3, 4), date(2026, 3, 4), now, zone("America/New_York")), now);
}

struct ClockTimeCase {
  const char* what;
  UtcDateTime now;
  CivilDate selected;
  // In UTC, so a change of offset between the two dates shows up as a different UTC hour for the
  // same local time.
  UtcDateTime expected;
};

TEST(GrahaInstant, AnotherDateKeepsTheLocalClockTime) {
  const ZoneId new_york = zone("America/New_York");
  const std::array<ClockTimeCase, 4> cases{{
      // 10:30:20 EST on 03-05 -> 10:30:20 EDT on 07-01.
      {"summer date", utc(2026, 3, 5, 15, 30, 20), date(2026, 7, 1), utc(2026, 7, 1, 14, 30, 20)},
      // 23:15 EST on 01-10 (04:15 UTC on 01-11) -> 23:15 EST on 01-20.
      {"local date differs from UTC", utc(2026, 1, 11, 4, 15), date(2026, 1, 20),
       utc(2026, 1, 21, 4, 15)},
      // 01:30 EST, and 2026-11-01 passes 01:30 twice: the earlier (EDT) one.
      {"overlap", utc(2026, 3, 5, 6, 30), date(2026, 11, 1), utc(2026, 11, 1, 5, 30)},
      // 02:30 EST does not exist on 2026-03-08: the present instant stays.
      {"gap", utc(2026, 3, 5, 7, 30), date(2026, 3, 8), utc(2026, 3, 5, 7, 30)},
  }};
  for (const ClockTimeCase& c : cases) {
    // The current date is fixed at 03-05, which none of the selected dates equals, so each case
    // goes through the clock time conversion.
    EXPECT_EQ(graha_instant(c.selected, date(2026, 3, 5), c.now, new_york), c.expected) << c.what;
  }
}

TEST(GrahaTable, AnotherDateShowsPositionsAtTheSameLocalClockTime) {
  const ZoneId new_york = zone("America/New_York");
  const UtcDateTime now = utc(2026, 3, 5, 15, 30, 20);
  const GrahaTable table = table_near_new_york(date(2026, 7, 1), date(2026, 3, 5), now, new_york);
  const UtcDateTime same_clock_time = utc(2026, 7, 1, 14, 30, 20);
  // The expected table names 07-01 as both selected and current date, so its instant is taken as
  // it stands, without the conversion under test.
  EXPECT_EQ(table,
            table_near_new_york(date(2026, 7, 1), date(2026, 7, 1), same_clock_time, new_york));
  EXPECT_EQ(table.header_label, "07(Jul)/01/2026 10:30 AM");
  // Not the positions of the present instant: the Sun has moved on by months.
  EXPECT_NE(table.rows[1].sign_index, table_at(now, new_york).rows[1].sign_index);
}

TEST(GrahaTable, ADaylightSavingGapFallsBackToThePresentInstant) {
  const ZoneId new_york = zone("America/New_York");
  const UtcDateTime now = utc(2026, 3, 5, 7, 30);  // 02:30 EST
  const GrahaTable table = table_near_new_york(date(2026, 3, 8), date(2026, 3, 4), now, new_york);
  EXPECT_EQ(table, table_near_new_york(date(2026, 3, 4), date(2026, 3, 4), now, new_york));
  // The label follows the instant really used: it reads 03/05 although 03-08 was selected, so the
  // heading agrees with the positions below it.
  EXPECT_EQ(table.header_label, "03(Mar)/05/2026 2:30 AM");
}

}  // namespace
}  // namespace orbilane
