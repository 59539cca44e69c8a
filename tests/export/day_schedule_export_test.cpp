/*
 * Checks the schedule text, the CSV, the social post and the Pine script against Hora days of
 * fixed lengths. Exact-string tests pin the layout for an ordinary Kolkata day; the zone tests
 * then split the same outputs into fields and match each clock time against a pattern, on a day
 * with a clock change and on one without. The last test feeds one hostile location name through
 * three of the exports. Line and column indexes are written into the tests, so a change of layout
 * must be carried through them.
 */
#include "export/day_schedule_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "export/pine_script_export.h"
#include "hora_day_fixture.h"

#include "support/text_lines.h"

namespace orbilane {
namespace {

using testing::DayShape;
using testing::make_hora_day;

using testing::lines_of;

// Keeps empty parts, so n separators give n + 1 parts: "a | b" split at " | " gives "a" and "b",
// and a trailing separator gives a final empty string. The separator must not be empty, or `from`
// would never advance.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;) {
    parts.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  parts.push_back(text.substr(from));
  return parts;
}

// The comma and quotes show that the text and the post print the name as it is, without escaping.
const char* const LOCATION = "Kolkata, \"WB\"";

using testing::kolkata_day;

// Saturday 2026-03-07 in New York: the clocks go forward in the night, so the
// next sunrise is in EDT while the day began in EST.
HoraDay new_york_spring_forward_day() {
  // Sunrise is 6:18 AM EST. Twelve Horas of 3500 s (11 h 40 min) put sunset at 5:58 PM EST; twelve
  // of 3700 s (12 h 20 min) end at 11:18 UTC, which is 7:18 AM EDT.
  return make_hora_day(
      {{2026, 3, 7}, "America/New_York", utc_at({2026, 3, 7}, 11, 18, 0), 3500, 3700, 6});
}

PanchangDay panchang_fixture() {
  PanchangDay p;
  p.tithi = "Dwitiya";
  p.tithi_end = "5:06 PM";
  p.nakshatra = "Hasta";
  p.nakshatra_end = "9:29 AM";
  p.abhijit = "12:03 PM to 12:51 PM";
  p.rahu_kalam = "1:45 PM to 3:15 PM";
  return p;
}

TEST(DayScheduleText, LinesOfAnOrdinaryDay) {
  const std::string text = day_schedule_text(kolkata_day(), LOCATION, false);
  const std::vector<std::string> lines = lines_of(text);
  // Three heading lines, a blank one and 24 Horas, so Hora n stands at index n + 3.
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[0], "Hora Schedule - 2026-03-05 (Thu) - Kolkata, \"WB\" (IST)");
  EXPECT_EQ(lines[1], "Sunrise: 6:15 AM | Sunset: 6:15 PM | Next Sunrise: 6:15 AM");
  EXPECT_EQ(lines[2], "Day Hora: 60 min 00 s | Night Hora: 60 min 00 s");
  EXPECT_EQ(lines[3], "");
  // Each Sub-Hora shows its end, not its start: the first runs from 6:15 to 6:25, and the last
  // ends with the Hora at 7:15.
  EXPECT_EQ(lines[4],
            "#01 (Day) \u2643 Jupiter | 6:15 AM - 7:15 AM | "
            "\u26436:25 \u26406:35 \u26446:45 \u26096:55 \u263D7:05 \u26427:15");
  EXPECT_EQ(lines[16],
            "#13 (Night) \u263D Moon | 6:15 PM - 7:15 PM | "
            "\u263D6:25 \u26426:35 \u263F6:45 \u26436:55 \u26407:05 \u26447:15");
  EXPECT_EQ(lines[27],
            "#24 (Night) \u2609 Sun | 5:15 AM - 6:15 AM | "
            "\u26095:25 \u263D5:35 \u26425:45 \u263F5:55 \u26436:05 \u26406:15");
  EXPECT_EQ(text.back(), '\n');
}

TEST(DayScheduleText, TwentyFourHourClock) {
  const std::vector<std::string> lines = lines_of(day_schedule_text(kolkata_day(), "X", true));
  EXPECT_EQ(lines[1], "Sunrise: 06:15 | Sunset: 18:15 | Next Sunrise: 06:15");
  EXPECT_EQ(lines[4],
            "#01 (Day) \u2643 Jupiter | 06:15 - 07:15 | "
            "\u264306:25 \u264006:35 \u264406:45 \u260906:55 \u263D07:05 \u264207:15");
}

TEST(DayScheduleText, HoraWithoutSubHorasEndsWithAnEmptyList) {
  const std::vector<std::string> lines = lines_of(day_schedule_text(kolkata_day(0), "X", false));
  // The separator before the list stays, so the line ends in a space.
  EXPECT_EQ(lines[4], "#01 (Day) \u2643 Jupiter | 6:15 AM - 7:15 AM | ");
}

TEST(DayScheduleCsv, HeaderAndRows) {
  const std::string csv = day_schedule_csv(kolkata_day(), false);
  const std::vector<std::string> lines = lines_of(csv);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 25);
  EXPECT_EQ(csv.back(), '\n');
  EXPECT_EQ(lines[0],
            "vedic_date,weekday,hora_number,phase,hora_lord,hora_start,hora_end,duration_sec,"
            "sub_horas");
  // The Sub-Hora list contains commas, so it is quoted to remain one CSV field; the quotes stay
  // even when the list is empty.
  EXPECT_EQ(lines[1],
            "2026-03-05,Thu,1,Day,Jupiter,6:15 AM,7:15 AM,3600,"
            "\"Jup:6:25, Ven:6:35, Sat:6:45, Sun:6:55, Moo:7:05, Mar:7:15\"");
  EXPECT_EQ(lines[24],
            "2026-03-05,Thu,24,Night,Sun,5:15 AM,6:15 AM,3600,"
            "\"Sun:5:25, Moo:5:35, Mar:5:45, Mer:5:55, Jup:6:05, Ven:6:15\"");
  EXPECT_EQ(lines_of(day_schedule_csv(kolkata_day(0), true))[1],
            "2026-03-05,Thu,1,Day,Jupiter,06:15,07:15,3600,\"\"");
}

TEST(SocialPost, SevenLinesForTheActiveHoraAndSubHora) {
  // 08:27 IST: the third Hora (Sun, 08:15 to 09:15), its second Sub-Hora (Moon).
  const UtcDateTime now = utc_at({2026, 3, 5}, 2, 57, 0);
  const std::string post =
      social_post_text(kolkata_day(), panchang_fixture(), now, LOCATION, false);
  EXPECT_EQ(post,
            "Vedic Hora & Panchang Update | Kolkata, \"WB\" (IST)\n"
            "Date: 2026-03-05 (Thu)\n"
            "Active Hora: \u2609 Sun (8:15 AM to 9:15 AM)\n"
            "Active Sub-Hora: \u263D Moon (8:25 AM to 8:35 AM)\n"
            "Tithi: Dwitiya till 5:06 PM | Star: Hasta till 9:29 AM\n"
            "Abhijit Muhurta: 12:03 PM to 12:51 PM | Rahu Kalam: 1:45 PM to 3:15 PM\n"
            "Live macOS & Windows menu bar ticker: https://orbilane.app");
  // Seven lines but six newlines: unlike the schedule text and the CSV, the post has no final
  // newline.
  EXPECT_EQ(std::count(post.begin(), post.end(), '\n'), 6);
}

// On a day that crosses a daylight-saving change every clock time names its
// zone; the compact Sub-Hora times never do. On an ordinary day none does.
const std::regex ZONED_TIME(R"(\d{1,2}:\d\d (AM|PM) (EST|EDT))");
// regex_match must cover the whole string, so "6:15 AM EST" does not pass as a plain time.
const std::regex PLAIN_TIME(R"(\d{1,2}:\d\d (AM|PM))");
// The leading \S+ takes the glyph, which is several bytes to std::regex. An "AM" or a zone after
// the time would become an item of its own at the split on spaces, and fail here.
const std::regex COMPACT_ITEM(R"(\S+\d{1,2}:\d\d)");

// The size assertion guards the two reads below it; it leaves only this helper, so the calling
// test goes on.
void expect_times(const std::string& range, const std::string& separator, const std::regex& time) {
  const std::vector<std::string> ends = split(range, separator);
  ASSERT_EQ(ends.size(), 2u) << range;
  EXPECT_TRUE(std::regex_match(ends[0], time)) << range;
  EXPECT_TRUE(std::regex_match(ends[1], time)) << range;
}

struct ZoneCase {
  const char* name;
  HoraDay day;
  // A reference, so the pattern must outlive the case; the ones used are namespace constants.
  const std::regex& time;
};

TEST(ZoneSuffix, EveryClockTimeOfTheTextCsvAndPost) {
  const ZoneCase cases[] = {
      {"spring-forward day", new_york_spring_forward_day(), ZONED_TIME},
      {"ordinary day",
       make_hora_day(
           {{2026, 3, 14}, "America/New_York", utc_at({2026, 3, 14}, 11, 5, 0), 3550, 3650, 6}),
       PLAIN_TIME},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> text = lines_of(day_schedule_text(c.day, "NY", false));
    // Splitting at colon plus space separates label from time without cutting the time's own
    // colon.
    for (const std::string& part : split(text[1], " | ")) {
      EXPECT_TRUE(std::regex_match(split(part, ": ")[1], c.time)) << part;
    }
    for (std::size_t i = 4; i < text.size(); ++i) {
      const std::vector<std::string> parts = split(text[i], " | ");
      ASSERT_EQ(parts.size(), 3u) << text[i];
      expect_times(parts[1], " - ", c.time);
      for (const std::string& item : split(parts[2], " ")) {
        EXPECT_TRUE(std::regex_match(item, COMPACT_ITEM)) << item;
      }
    }
    const std::vector<std::string> csv = lines_of(day_schedule_csv(c.day, false));
    for (std::size_t i = 1; i < csv.size(); ++i) {
      // This also cuts the quoted list at its commas, which does no harm: start and end are
      // columns 5 and 6, ahead of the list.
      const std::vector<std::string> columns = split(csv[i], ",");
      EXPECT_TRUE(std::regex_match(columns[5], c.time)) << csv[i];
      EXPECT_TRUE(std::regex_match(columns[6], c.time)) << csv[i];
      // Searching from the opening quote limits the check to the Sub-Hora list, since the start
      // and end columns may name a zone.
      EXPECT_EQ(csv[i].find("EST", csv[i].find('"')), std::string::npos) << csv[i];
      EXPECT_EQ(csv[i].find("EDT", csv[i].find('"')), std::string::npos) << csv[i];
    }
    // Index 20 is the ninth night Hora. On the spring-forward day it starts 8 x 3700 s after the
    // 22:58 UTC sunset, at 07:11:20 UTC, just past the change at 07:00, so the post is tested with
    // EDT times.
    const std::vector<std::string> post =
        lines_of(social_post_text(c.day, panchang_fixture(), c.day.horas[20].start, "NY", false));
    for (std::size_t i : {2u, 3u}) {
      const std::size_t open = post[i].find('(');
      expect_times(post[i].substr(open + 1, post[i].size() - open - 2), " to ", c.time);
    }
  }
}

TEST(ZoneSuffix, SpringForwardTimesChangeAbbreviationAtTheChange) {
  const std::vector<std::string> text =
      lines_of(day_schedule_text(new_york_spring_forward_day(), "NY", false));
  EXPECT_EQ(text[0], "Hora Schedule - 2026-03-07 (Sat) - NY (EST)");
  EXPECT_EQ(text[1], "Sunrise: 6:18 AM EST | Sunset: 5:58 PM EST | Next Sunrise: 7:18 AM EDT");
  EXPECT_EQ(text[2], "Day Hora: 58 min 20 s | Night Hora: 61 min 40 s");
}

}  // namespace
}  // namespace orbilane

namespace orbilane {
namespace {

// A location name is free text; a control character in it would add lines
// to the texts, end a Pine string literal or reach the terminal as an escape
// code. Each becomes a space; everything else stays as typed.
TEST(LocationName, ControlCharactersBecomeSpacesInEveryExport) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded NUL; a plain literal would end the string there. U+0085 takes
  // two bytes in UTF-8 but must become a single space.
  const std::string typed = "Köln\n\"Dom\"\0\x1b[31m\t\x7f\u0085☉ \\"s;
  const std::string shown = "Köln \"Dom\"  [31m   ☉ \\";
  const HoraDay day = kolkata_day();
  const UtcDateTime now = utc_at({2026, 3, 5}, 2, 57, 0);

  const std::string text = day_schedule_text(day, typed, false);
  EXPECT_EQ(lines_of(text)[0], "Hora Schedule - 2026-03-05 (Thu) - " + shown + " (IST)");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 28);

  const std::string post = social_post_text(day, panchang_fixture(), now, typed, false);
  EXPECT_EQ(lines_of(post)[0], "Vedic Hora & Panchang Update | " + shown + " (IST)");
  EXPECT_EQ(std::count(post.begin(), post.end(), '\n'), 6);

  const std::vector<std::string> pine = lines_of(pine_script_text(day, typed));
  // Here the name sits inside a quoted Pine string, so its own quotes are dropped as well.
  EXPECT_EQ(pine[1],
            "indicator(\"Orbilane.app - Hora & Sub-Hora (Köln Dom  [31m   ☉ \\ 2026-03-05)\", "
            "overlay=true, max_lines_count=500, max_labels_count=500)");
  EXPECT_EQ(pine.size(), 27u + 24 * 6 + 4);
}

}  // namespace
}  // namespace orbilane
