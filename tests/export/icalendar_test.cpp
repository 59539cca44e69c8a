/*
 * Checks the calendar export from the bottom up: escaping of values, folding of long lines, then a
 * whole day of events written as one file and the UIDs of those events. The helpers read the
 * output back: physical_lines() insists on CRLF endings, and unfolded() builds on it to rejoin
 * folded lines, so the expected text can be written with plain newlines. Checks of line length and
 * line endings need the raw text, because unfolding removes both.
 */
#include "export/icalendar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "export/calendar_events.h"
#include "hora_day_fixture.h"

namespace orbilane {
namespace {

// The physical lines of a folded text, without their CRLF; fails on a bare
// LF or CR.
std::vector<std::string> physical_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // `from` moves past each CRLF, so at the end it equals the text's size only if the last line was
  // terminated too.
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
    const std::string line = text.substr(from, at - from);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    lines.push_back(line);
  }
  EXPECT_EQ(from, text.size()) << "text after the last CRLF";
  return lines;
}

// Undoes the folding: a line starting with a space continues the previous.
std::string unfolded(const std::string& text) {
  std::string out;
  for (const std::string& line : physical_lines(text)) {
    // Exactly one space is removed, the one that folding added; a second space would belong to the
    // value.
    if (!line.empty() && line[0] == ' ') {
      out += line.substr(1);
    } else {
      if (!out.empty()) out += '\n';
      out += line;
    }
  }
  return out;
}

// Checks lead and continuation bytes only, which is enough to catch a character cut by a fold: its
// first half runs short, and its second half starts with a continuation byte.
bool valid_utf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Comes before the inner loop so that text[i + k] stays in range; it also rejects a stray
    // continuation byte, for which the length above means nothing.
    if ((lead & 0xC0) == 0x80 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

TEST(CalendarText, EscapesTextValues) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain", "plain"},
      {"a,b;c\\d", "a\\,b\\;c\\\\d"},
      {"one\ntwo", "one\\ntwo"},
      {"one\r\ntwo\rthree", "one\\ntwo\\nthree"},
      {"Rahu: 11:51 AM", "Rahu: 11:51 AM"},  // colons need no escape in a value
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(escape_calendar_text(c.in), c.out) << c.in;
}

// The space that opens a continuation line counts towards its 75 octets, leaving 74 for content:
// 76 letters give 75 and 2, while 149 fill two lines exactly. With 73 letters the three-octet
// glyph would end at 76, so it moves down whole and makes 1 + 3 + 1 = 5.
TEST(CalendarText, FoldsAt75OctetsWithoutSplittingCharacters) {
  const std::string glyph = "\u2643";  // three octets
  const struct {
    std::string line;
    std::vector<std::size_t> lengths;  // of each physical line, CRLF excluded
  } cases[] = {
      {std::string(75, 'a'), {75}},
      {std::string(76, 'a'), {75, 2}},
      {std::string(75 + 74, 'a'), {75, 75}},
      {std::string(75 + 75, 'a'), {75, 75, 2}},
      // The glyph would straddle octet 75: the first line ends before it.
      {std::string(73, 'a') + glyph + "b", {73, 5}},
      {std::string(72, 'a') + glyph + "b", {75, 2}},
      {std::string(), {0}},
  };
  for (const auto& c : cases) {
    const std::string folded = fold_content_line(c.line);
    const std::vector<std::string> lines = physical_lines(folded);
    std::vector<std::size_t> lengths;
    for (const std::string& line : lines) lengths.push_back(line.size());
    EXPECT_EQ(lengths, c.lengths) << c.line;
    EXPECT_EQ(unfolded(folded), c.line);
    for (const std::string& line : lines) EXPECT_TRUE(valid_utf8(line)) << line;
  }
  // Glyphs only: every physical line stays whole characters and within 75.
  std::string glyphs;
  // 180 octets: 25 glyphs fill the first line, but after the leading space only 24 fit, giving 73
  // octets.
  for (int i = 0; i < 60; ++i) glyphs += glyph;
  for (const std::string& line : physical_lines(fold_content_line(glyphs))) {
    EXPECT_LE(line.size(), 75U);
    EXPECT_TRUE(valid_utf8(line.substr(line[0] == ' ' ? 1 : 0)));
  }
}

const CalendarPlace PLACE{"Kolkata, WB", 22.5726, 88.3639, "Asia/Kolkata"};

// Made-up periods of 48 minutes, starting 90 minutes apart from sunrise on, so no two overlap or
// share a start: in Kolkata 06:15 to 07:03, then 07:45 to 08:33.
MuhurtaPeriods sample_periods(const HoraDay& day) {
  MuhurtaPeriods periods;
  int k = 0;
  for (TimeRange* range :
       {&periods.rahu_kalam, &periods.yamaganda, &periods.gulikai_kalam, &periods.dur_muhurtam,
        &periods.abhijit, &periods.brahma_muhurta, &periods.varjyam}) {
    range->start = add_minutes(day.sunrise, 90 * k);
    range->end = add_minutes(range->start, 48);
    ++k;
  }
  return periods;
}

TEST(CalendarEvents, OneDayAsACalendarFile) {
  // Two Sub-Horas of 30 minutes keep the expected description short. The 31 events are 24 Horas
  // and seven periods.
  const HoraDay day = testing::kolkata_day(2);
  const auto events =
      day_calendar_events(day, sample_periods(day), PLACE, false, CalendarEventKinds::all);
  ASSERT_EQ(events.size(), 31U);
  const std::string text =
      calendar_text({"-//Orbilane//Test//EN", "Kolkata", utc_at({2026, 3, 1}, 8, 0, 0), events});
  const std::string all = unfolded(text);

  // The first Hora of Thursday is Jupiter's, 06:15 to 07:15 IST.
  const std::string first_hora =
      "BEGIN:VEVENT\n"
      "UID:" +
      events[0].uid +
      "\n"
      "DTSTAMP:20260301T080000Z\n"
      "DTSTART:20260305T004500Z\n"
      "DTEND:20260305T014500Z\n"
      "SUMMARY:\u2643 Jupiter Hora\n"
      "DESCRIPTION:Day Hora 1 of 24\\nSub-Horas:\\n\u2643 Jupiter  6:15 AM to 6:45 AM\\n"
      "\u2640 Venus  6:45 AM to 7:15 AM\n"
      "LOCATION:Kolkata\\, WB\n"
      "CATEGORIES:Hora\n"
      "TRANSP:TRANSPARENT\n"
      "END:VEVENT\n";
  EXPECT_NE(all.find(first_hora), std::string::npos) << all.substr(0, 1200);
  // rfind with position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(all.rfind("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Orbilane//Test//EN\n", 0), 0U);
  EXPECT_NE(all.find("SUMMARY:Rahu Kalam\n"), std::string::npos);
  EXPECT_NE(all.find("SUMMARY:\u2644 Saturn Hora\n"), std::string::npos);
  // The raw text is read here, since unfolded() drops the CRLF; the ending is 13 characters plus
  // those two.
  EXPECT_EQ(text.substr(text.size() - 15), "END:VCALENDAR\r\n");
  for (const std::string& line : physical_lines(text)) EXPECT_LE(line.size(), 75U) << line;
}

TEST(CalendarEvents, UidsNameThePlaceDateAndEvent) {
  const HoraDay day = testing::kolkata_day();
  const MuhurtaPeriods periods = sample_periods(day);
  const auto uids = [&](const CalendarPlace& place, CalendarEventKinds kinds) {
    std::vector<std::string> out;
    for (const auto& event : day_calendar_events(day, periods, place, true, kinds)) {
      out.push_back(event.uid);
    }
    return out;
  };
  const auto all = uids(PLACE, CalendarEventKinds::all);
  // A set drops duplicates, so equal sizes mean that no two events share a UID.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
  // Narrowing the events or renaming the place keeps each event's UID.
  CalendarPlace renamed = PLACE;
  renamed.name = "Calcutta";
  EXPECT_EQ(uids(renamed, CalendarEventKinds::all), all);
  auto horas = uids(PLACE, CalendarEventKinds::horas);
  auto periods_only = uids(PLACE, CalendarEventKinds::periods);
  EXPECT_EQ(horas.size(), 24U);
  EXPECT_EQ(periods_only.size(), 7U);
  horas.insert(horas.end(), periods_only.begin(), periods_only.end());
  // Also fixes the order: the Horas come first, then the periods.
  EXPECT_EQ(horas, all);
  // Another place gives other UIDs.
  CalendarPlace moved = PLACE;
  // Only the latitude changes, by a hundredth of a degree, and the name stays, so the coordinates
  // alone must alter each UID.
  moved.latitude += 0.01;
  for (const std::string& uid : uids(moved, CalendarEventKinds::all)) {
    EXPECT_EQ(std::count(all.begin(), all.end(), uid), 0) << uid;
  }
  // Only the date, the kind and the two-digit number are fixed; the rest of the UID is left open.
  EXPECT_EQ(all[0].rfind("20260305-hora-01-", 0), 0U) << all[0];
}

}  // namespace
}  // namespace orbilane
