#include "astronomy/time_zone.h"

#include <gtest/gtest.h>

#include "astronomy/test_printers.h"

#include <string>
#include <vector>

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

// A zoneinfo file with no stored transitions, so that its POSIX TZ footer
// alone decides every offset; its one stored type is the footer's standard
// time.
std::vector<unsigned char> footer_only_tzif(const std::string& footer, std::int32_t standard_offset,
                                            const std::string& standard_name) {
  std::vector<unsigned char> bytes;
  const auto be32 = [&](std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back((value >> shift) & 0xFF);
  };
  for (int block = 0; block < 2; ++block) {  // the 32-bit block, then the 64-bit one
    bytes.insert(bytes.end(), {'T', 'Z', 'i', 'f', '2'});
    bytes.insert(bytes.end(), 15, 0);
    // isut, isstd, leap, transitions, types, abbreviation bytes
    for (const std::uint32_t count :
         {0u, 0u, 0u, 0u, 1u, std::uint32_t(standard_name.size() + 1)}) {
      be32(count);
    }
    be32(static_cast<std::uint32_t>(standard_offset));
    bytes.insert(bytes.end(), {0, 0});  // not daylight time, abbreviation at 0
    bytes.insert(bytes.end(), standard_name.begin(), standard_name.end());
    bytes.push_back(0);
  }
  bytes.push_back('\n');
  bytes.insert(bytes.end(), footer.begin(), footer.end());
  bytes.push_back('\n');
  return bytes;
}

// The two day-of-year forms of a rule: Jn counts 1 to 365 and never counts
// February 29, so J60 is March 1 in every year; n counts 0 to 365 with
// February 29, so 59 is February 29 in a leap year and March 1 otherwise,
// and 300 is October 27 in 2024 but October 28 in 2025. The changes fall at
// 02:00 local time (05:00 UTC into summer time, 04:00 UTC out of it); the C
// library's reading of the same rules agrees.
TEST(ZoneId, FollowsBothDayOfYearFormsOfAZoneRule) {
  struct Case {
    UtcDateTime instant;
    std::int32_t offset;
    const char* abbreviation;
  };
  struct Rule {
    const char* footer;
    std::vector<Case> cases;
  };
  const Rule rules[] = {
      {"AAA3BBB,J60,300",
       {{utc(2024, 2, 29, 12, 0), -3 * 3600, "AAA"},
        {utc(2024, 3, 1, 4, 59, 59), -3 * 3600, "AAA"},
        {utc(2024, 3, 1, 5, 0), -2 * 3600, "BBB"},
        {utc(2025, 3, 1, 4, 59, 59), -3 * 3600, "AAA"},
        {utc(2025, 3, 1, 5, 0), -2 * 3600, "BBB"},
        {utc(2024, 10, 27, 3, 59, 59), -2 * 3600, "BBB"},
        {utc(2024, 10, 27, 4, 0), -3 * 3600, "AAA"},
        {utc(2025, 10, 28, 3, 59, 59), -2 * 3600, "BBB"},
        {utc(2025, 10, 28, 4, 0), -3 * 3600, "AAA"}}},
      {"AAA3BBB,59,J300",
       {{utc(2024, 2, 29, 4, 59, 59), -3 * 3600, "AAA"},
        {utc(2024, 2, 29, 5, 0), -2 * 3600, "BBB"},
        {utc(2025, 2, 28, 12, 0), -3 * 3600, "AAA"},
        {utc(2025, 3, 1, 4, 59, 59), -3 * 3600, "AAA"},
        {utc(2025, 3, 1, 5, 0), -2 * 3600, "BBB"},
        {utc(2024, 10, 27, 3, 59, 59), -2 * 3600, "BBB"},
        {utc(2024, 10, 27, 4, 0), -3 * 3600, "AAA"},
        {utc(2025, 10, 27, 3, 59, 59), -2 * 3600, "BBB"},
        {utc(2025, 10, 27, 4, 0), -3 * 3600, "AAA"}}},
  };
  for (const Rule& rule : rules) {
    const auto zone = tz_detail::read_tzif(footer_only_tzif(rule.footer, -3 * 3600, "AAA"), "rule");
    ASSERT_NE(zone, nullptr) << rule.footer;
    for (const Case& c : rule.cases) {
      const ZoneOffset offset = ZoneId::of(*zone).offset_at(c.instant);
      EXPECT_EQ(offset.offset_seconds, c.offset)
          << rule.footer << " at " << ::testing::PrintToString(c.instant);
      EXPECT_EQ(offset.abbreviation, c.abbreviation)
          << rule.footer << " at " << ::testing::PrintToString(c.instant);
    }
  }
}

TEST(ZoneId, EqualityFollowsTheNameLookedUp) {
  EXPECT_EQ(ZoneId::from_name("Asia/Kolkata"), ZoneId::from_name("Asia/Kolkata"));
  EXPECT_EQ(ZoneId::from_name("nowhere"), ZoneId{});
  EXPECT_FALSE(ZoneId::from_name("Asia/Kolkata") == ZoneId{});
}

}  // namespace
}  // namespace orbilane
