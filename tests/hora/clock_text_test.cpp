/*
 * Checks how instants and durations become text: clock times in a zone, zone abbreviations, UTC
 * offsets, minute counts, weekdays and dates. The clock cases run one instant through the full and
 * the compact formatter in each supported form, so differences between them show in a single row.
 * One test builds complete Hora days to find out whether the UTC offset changes between their
 * ends.
 */
#include "hora/clock_text.h"

#include <gtest/gtest.h>

#include "astronomy/test_printers.h"

#include "support/dates.h"

namespace orbilane {
namespace {

using testing::date;

TEST(ClockText, WritesTwelveAndTwentyFourHourClocks) {
  const ZoneId new_york = ZoneId::from_name("America/New_York");
  struct Case {
    UtcDateTime instant;
    // The compact 12-hour form leaves out AM and PM, so midnight and noon both read 12:00. In
    // 24-hour form the compact and the full text are the same.
    const char *h24, *h12, *compact12, *h12_zone;
  };
  // The rows cover winter and summer offsets: 22:40:30Z in July is 18:40 EDT, while 04:59:59Z on 6
  // March is still 23:59 on the 5th.
  const Case cases[] = {
      {utc_at(date(2026, 3, 5), 5, 0, 0), "00:00", "12:00 AM", "12:00", "12:00 AM EST"},
      {utc_at(date(2026, 3, 5), 17, 0, 59), "12:00", "12:00 PM", "12:00", "12:00 PM EST"},
      {utc_at(date(2026, 3, 5), 11, 5, 0), "06:05", "6:05 AM", "6:05", "6:05 AM EST"},
      {utc_at(date(2026, 7, 1), 22, 40, 30), "18:40", "6:40 PM", "6:40", "6:40 PM EDT"},
      {utc_at(date(2026, 3, 6), 4, 59, 59), "23:59", "11:59 PM", "11:59", "11:59 PM EST"},
      // 12:00:00Z less 4:56:02 is 07:03:58: seconds are dropped, not rounded.
      {utc_at(date(1880, 1, 1), 12, 0, 0), "07:03", "7:03 AM", "7:03", "7:03 AM LMT"},
  };
  for (const auto& c : cases) {
    const std::string where = ::testing::PrintToString(c.instant);
    EXPECT_EQ(format_clock_time(c.instant, new_york, true, false), c.h24) << where;
    EXPECT_EQ(format_clock_time(c.instant, new_york, false, false), c.h12) << where;
    EXPECT_EQ(format_clock_time(c.instant, new_york, false, true), c.h12_zone) << where;
    EXPECT_EQ(format_compact_time(c.instant, new_york, false), c.compact12) << where;
    EXPECT_EQ(format_compact_time(c.instant, new_york, true), c.h24) << where;
  }
}

TEST(ClockText, ZoneAbbreviationsComeFromTheDatabase) {
  const UtcDateTime instant = utc_at(date(2026, 3, 5), 10, 0, 0);
  EXPECT_EQ(zone_abbreviation(instant, ZoneId::from_name("Asia/Kolkata")), "IST");
  // The time zone database gives Kathmandu a numeric abbreviation, which is passed through
  // unchanged.
  EXPECT_EQ(zone_abbreviation(instant, ZoneId::from_name("Asia/Kathmandu")), "+0545");
  EXPECT_EQ(zone_abbreviation(instant, ZoneId::from_name("Etc/UTC")), "UTC");
  EXPECT_EQ(format_clock_time(instant, ZoneId::from_name("Asia/Kolkata"), true, true), "15:30 IST");
}

TEST(ClockText, MissingAbbreviationsReadAsUtcOffsets) {
  EXPECT_EQ(utc_offset_text(19800), "UTC+05:30");
  EXPECT_EQ(utc_offset_text(0), "UTC+00:00");
  EXPECT_EQ(utc_offset_text(-12600), "UTC-03:30");
  // -17762 s is -(4 h 56 min 2 s). The sign applies to the whole offset and the seconds are
  // dropped; rounding down instead would give -04:57.
  EXPECT_EQ(utc_offset_text(-17762), "UTC-04:56");
}

TEST(ClockText, OffsetChangesWithinADayThatSpringsForward) {
  AppSettings settings;  // New York
  const EngineConfig config = engine_config(settings);
  // A Hora day runs to the next sunrise, so Saturday's contains the clock change early on Sunday.
  const auto saturday = build_hora_day(date(2026, 3, 7), config);
  const auto ordinary = build_hora_day(date(2026, 3, 5), config);
  ASSERT_TRUE(std::holds_alternative<HoraDay>(saturday));
  ASSERT_TRUE(std::holds_alternative<HoraDay>(ordinary));
  EXPECT_TRUE(offset_changes_within(std::get<HoraDay>(saturday)));
  EXPECT_FALSE(offset_changes_within(std::get<HoraDay>(ordinary)));
}

TEST(ClockText, DurationsWeekdaysAndDates) {
  // Minutes do not roll over into hours, so 7384 s is 123 min 04 s, and a negative duration reads
  // as zero.
  const std::pair<std::int64_t, const char*> durations[] = {
      {3588, "59 min 48 s"}, {3605, "60 min 05 s"}, {3600, "60 min 00 s"},
      {0, "0 min 00 s"},     {-5, "0 min 00 s"},    {7384, "123 min 04 s"},
  };
  for (const auto& [seconds, text] : durations) EXPECT_EQ(format_min_sec(seconds), text);
  const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  // Index 0 is Monday and 6 is Sunday.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(weekday_abbreviation(i), names[i]);
  EXPECT_EQ(weekday_abbreviation(weekday_index(date(2026, 3, 5))), "Thu");
  EXPECT_EQ(format_date(date(2026, 3, 5)), "2026-03-05");
}

}  // namespace
}  // namespace orbilane
