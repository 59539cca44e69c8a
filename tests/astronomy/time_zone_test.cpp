#include "astronomy/time_zone.h"

#include <gtest/gtest.h>

#include "astronomy/test_printers.h"

#include <string>

namespace orbilane {
namespace {

UtcDateTime utc(int y, int m, int d, unsigned h, unsigned min, unsigned s = 0) {
  return utc_at(CivilDate{y, static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(d)}, h, min,
                s);
}

LocalDateTime local(int y, int m, int d, unsigned h, unsigned min, unsigned s = 0) {
  return LocalDateTime{CivilDate{y, static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(d)},
                       h * 3600 + min * 60 + s, 0};
}

TEST(ZoneId, FindsZonesAndLinksByTheirExactName) {
  for (const char* name : {"America/New_York", "Asia/Kolkata", "Asia/Calcutta", "US/Eastern",
                           "Etc/UTC", "UTC", "Australia/Lord_Howe", "Factory"}) {
    const auto zone = ZoneId::find(name);
    ASSERT_TRUE(zone.has_value()) << name;
    EXPECT_EQ(zone->name(), name);
  }
}

TEST(ZoneId, NamesOutsideTheDatabaseFallBackToNewYork) {
  for (const char* name :
       {"", "asia/kolkata", "ASIA/KOLKATA", "Mars/Olympus", "Asia", "localtime", "posixrules",
        "posix/Asia/Kolkata", "right/Asia/Kolkata", "zone.tab", "tzdata.zi", "../zoneinfo/UTC",
        "/usr/share/zoneinfo/UTC", "Asia//Kolkata", "Asia/Kolkata/", "Asia/Kolkata\n"}) {
    EXPECT_FALSE(ZoneId::find(name).has_value()) << '"' << name << '"';
    EXPECT_EQ(ZoneId::from_name(name).name(), "America/New_York") << '"' << name << '"';
  }
  EXPECT_EQ(ZoneId{}.name(), "America/New_York");
}

TEST(ZoneId, GivesTheOffsetAndAbbreviationInForce) {
  struct Case {
    const char* zone;
    UtcDateTime instant;
    std::int32_t offset;
    const char* abbreviation;
  };
  const Case cases[] = {
      {"America/New_York", utc(2026, 3, 5, 10, 0), -5 * 3600, "EST"},
      {"America/New_York", utc(2026, 7, 1, 10, 0), -4 * 3600, "EDT"},
      // Just before and at the spring-forward instant (07:00 UTC).
      {"America/New_York", utc(2026, 3, 8, 6, 59, 59), -5 * 3600, "EST"},
      {"America/New_York", utc(2026, 3, 8, 7, 0), -4 * 3600, "EDT"},
      // Local mean time before 1883 carries seconds.
      {"America/New_York", utc(1880, 1, 1, 12, 0), -17762, "LMT"},
      {"Asia/Kolkata", utc(2026, 3, 5, 10, 0), 19800, "IST"},
      {"Asia/Calcutta", utc(2026, 3, 5, 10, 0), 19800, "IST"},
      {"Asia/Kathmandu", utc(2026, 3, 5, 10, 0), 20700, "+0545"},
      {"Australia/Lord_Howe", utc(2026, 1, 15, 0, 0), 11 * 3600, "+11"},
      {"Australia/Lord_Howe", utc(2026, 7, 15, 0, 0), 37800, "+1030"},
      {"Europe/Dublin", utc(2026, 7, 1, 0, 0), 3600, "IST"},
      {"Europe/Dublin", utc(2026, 1, 1, 0, 0), 0, "GMT"},
      // Past the last transition stored in the file the zone's rule still
      // applies, so summer time continues after 2037.
      {"America/New_York", utc(2040, 7, 1, 12, 0), -4 * 3600, "EDT"},
      {"America/New_York", utc(2040, 12, 1, 12, 0), -5 * 3600, "EST"},
      {"Australia/Sydney", utc(2050, 1, 1, 0, 0), 11 * 3600, "AEDT"},
  };
  for (const auto& c : cases) {
    const ZoneOffset offset = ZoneId::from_name(c.zone).offset_at(c.instant);
    EXPECT_EQ(offset.offset_seconds, c.offset)
        << c.zone << " " << format_civil_date(c.instant.date);
    EXPECT_EQ(offset.abbreviation, c.abbreviation)
        << c.zone << " " << format_civil_date(c.instant.date);
  }
}

TEST(ZoneId, LocalTimeCarriesTheFullOffsetIncludingSeconds) {
  const ZoneId new_york = ZoneId::from_name("America/New_York");
  // 12:00:00 UTC - 4:56:02 = 07:03:58 local mean time.
  EXPECT_EQ(new_york.to_local(utc(1880, 1, 1, 12, 0)), local(1880, 1, 1, 7, 3, 58));
  EXPECT_EQ(new_york.to_local(utc(2026, 3, 5, 3, 30)), local(2026, 3, 4, 22, 30));
  const ZoneId kolkata = ZoneId::from_name("Asia/Kolkata");
  EXPECT_EQ(kolkata.to_local(utc(2026, 3, 5, 20, 0)), local(2026, 3, 6, 1, 30));
}

TEST(ZoneId, LocalTimesMapToNoneOneOrTwoInstants) {
  const ZoneId new_york = ZoneId::from_name("America/New_York");
  struct Case {
    LocalDateTime wall;
    std::vector<UtcDateTime> expected;
  };
  const Case cases[] = {
      {local(2026, 3, 5, 10, 0), {utc(2026, 3, 5, 15, 0)}},
      // Spring forward: 02:00 to 02:59:59 do not exist.
      {local(2026, 3, 8, 2, 30), {}},
      {local(2026, 3, 8, 1, 59, 59), {utc(2026, 3, 8, 6, 59, 59)}},
      {local(2026, 3, 8, 3, 0), {utc(2026, 3, 8, 7, 0)}},
      // Fall back: 01:00 to 01:59:59 happen twice, EDT first.
      {local(2026, 11, 1, 1, 30), {utc(2026, 11, 1, 5, 30), utc(2026, 11, 1, 6, 30)}},
      {local(2026, 11, 1, 2, 0), {utc(2026, 11, 1, 7, 0)}},
      // The same after 2037, where the zone's rule takes over.
      {local(2045, 3, 12, 2, 30), {}},
      {local(2045, 11, 5, 1, 30), {utc(2045, 11, 5, 5, 30), utc(2045, 11, 5, 6, 30)}},
  };
  for (const auto& c : cases) {
    const LocalInstants got = new_york.to_utc(c.wall);
    ASSERT_EQ(got.count, c.expected.size())
        << format_civil_date(c.wall.date) << " " << c.wall.seconds_of_day;
    for (std::size_t i = 0; i < got.count; ++i) EXPECT_EQ(got.instants[i], c.expected[i]);
  }
}

TEST(ZoneId, EqualityFollowsTheNameLookedUp) {
  EXPECT_EQ(ZoneId::from_name("Asia/Kolkata"), ZoneId::from_name("Asia/Kolkata"));
  EXPECT_EQ(ZoneId::from_name("nowhere"), ZoneId{});
  EXPECT_FALSE(ZoneId::from_name("Asia/Kolkata") == ZoneId{});
}

}  // namespace
}  // namespace orbilane
