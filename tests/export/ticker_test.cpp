/*
 * Checks the menu bar ticker: its one-line form, the longer text in three shapes, the tooltip with
 * countdowns, and the choice of shape by available width. A helper builds a Sun Hora with a chosen
 * active Sub-Hora, and another fills in the display options; the formatting functions receive both
 * along with a time zone. Expected strings are compared whole, including separators and invisible
 * variation selectors. The remaining tests cover the width taken from the platform and the mapping
 * from application settings to options.
 */
#include "export/ticker.h"

#include <gtest/gtest.h>

#include "astronomy/test_printers.h"
#include "platform/fake/fake_menu_bar.h"
#include "platform/menu_bar.h"

namespace orbilane {
namespace {

const ZoneId UTC = ZoneId::from_name("Etc/UTC");

// An hour of 24 carries over into the next date: at(24, 55) is 00:55 on the 6th.
UtcDateTime at(unsigned h, unsigned m, unsigned s = 0) {
  return utc_at(CivilDate{2026, 3, 5}, h, m, s);
}

// A Sun Hora from 6:12 to 7:15 in six Sub-Horas of 10.5 minutes, in weekday
// order (Sun, Moon, Mars, Mercury, Jupiter, Venus), the given one active.
HoraPosition sun_hora(std::uint32_t active = 2, std::uint64_t count = 6,
                      UtcDateTime start = at(6, 12), UtcDateTime end = at(7, 15)) {
  Hora hora;
  hora.index = 0;
  hora.number = 1;
  hora.start = start;
  hora.end = end;
  hora.lord = Planet::sun;
  hora.sub_horas = build_sub_horas(start, end, Planet::sun, count, SubHoraOrder::weekday);
  const SubHora sub_hora = hora.sub_horas[active];
  return HoraPosition{hora, sub_hora, 0, active, CivilDate{2026, 3, 5}, sub_hora.end};
}

// The mode comes first here but last in TickerOptions. The flags are passed on by position, so a
// change in the order of those fields would silently swap booleans.
TickerOptions options(DisplayMode mode, bool short_names = false, bool clock_24h = false,
                      bool highlight = true, bool text_glyphs = true) {
  return TickerOptions{short_names, clock_24h, highlight, text_glyphs, mode};
}

TEST(PlanetLabel, GlyphsTakeTheTextSelectorOnlyAfterMarsAndVenus) {
  // U+FE0E asks for text presentation of the character before it; without it, a system may draw
  // Mars and Venus as colour emoji. The selector is invisible, so the escapes make it visible in
  // this table.
  const char* with_selector[] = {"\u2609", "\u263D",       "\u2642\uFE0E", "\u263F",
                                 "\u2643", "\u2640\uFE0E", "\u2644"};
  const char* plain[] = {"☉", "☽", "♂", "☿", "♃", "♀", "♄"};
  const char* short_names[] = {"Sun", "Moo", "Mar", "Mer", "Jup", "Ven", "Sat"};
  for (std::size_t i = 0; i < PLANET_COUNT; ++i) {
    // The tables must stand in the order of the Planet enum, because the index is cast to it.
    // Short names come out the same with either glyph setting.
    const auto planet = static_cast<Planet>(i);
    EXPECT_EQ(planet_label(planet, false, true), with_selector[i]) << i;
    EXPECT_EQ(planet_label(planet, false, false), plain[i]) << i;
    EXPECT_EQ(planet_label(planet, true, true), short_names[i]) << i;
    EXPECT_EQ(planet_label(planet, true, false), short_names[i]) << i;
  }
}

TEST(Ticker, EveryShapeWithAndWithoutHighlightGlyphsAndShortNames) {
  using enum DisplayMode;
  struct Case {
    TickerOptions options;
    const char* line;
    const char* text;
  };
  // The one-line form does not change with the mode and carries no brackets. Highlighting brackets
  // the active Sub-Hora in the full and compact shapes, while the minimal shape names just that
  // one and needs no mark.
  const Case cases[] = {
      {options(full), "☉-6:12 To 7:15 ->SL: ♂︎:6:43",
       "☉-6:12 To 7:15 ->SL: ☉:6:22, ☽:6:33, [♂︎:6:43], ☿:6:54, ♃:7:04, ♀︎:7:15"},
      {options(compact), "☉-6:12 To 7:15 ->SL: ♂︎:6:43",
       "☉ 6:12–7:15 │ ☉6:22 ☽6:33 [♂︎6:43] ☿6:54 ♃7:04 ♀︎7:15"},
      {options(minimal), "☉-6:12 To 7:15 ->SL: ♂︎:6:43", "☉→7:15 · ♂︎→6:43"},
      {options(full, false, true), "☉-06:12 To 07:15 ->SL: ♂︎:06:43",
       "☉-06:12 To 07:15 ->SL: ☉:06:22, ☽:06:33, [♂︎:06:43], ☿:06:54, ♃:07:04, "
       "♀︎:07:15"},
      {options(full, true), "Sun-6:12 To 7:15 ->SL: Mar:6:43",
       "Sun-6:12 To 7:15 ->SL: Sun:6:22, Moo:6:33, [Mar:6:43], Mer:6:54, Jup:7:04, Ven:7:15"},
      {options(compact, true, true, false), "Sun-06:12 To 07:15 ->SL: Mar:06:43",
       "Sun 06:12–07:15 │ Sun06:22 Moo06:33 Mar06:43 Mer06:54 Jup07:04 Ven07:15"},
      {options(full, false, false, false), "☉-6:12 To 7:15 ->SL: ♂︎:6:43",
       "☉-6:12 To 7:15 ->SL: ☉:6:22, ☽:6:33, ♂︎:6:43, ☿:6:54, ♃:7:04, ♀︎:7:15"},
      {options(minimal, false, false, false, false), "☉-6:12 To 7:15 ->SL: ♂:6:43",
       "☉→7:15 · ♂→6:43"},
      {options(compact, false, false, true, false), "☉-6:12 To 7:15 ->SL: ♂:6:43",
       "☉ 6:12–7:15 │ ☉6:22 ☽6:33 [♂6:43] ☿6:54 ♃7:04 ♀7:15"},
  };
  const HoraPosition position = sun_hora();
  for (const auto& c : cases) {
    EXPECT_EQ(ticker_line(position, UTC, c.options), c.line) << c.text;
    EXPECT_EQ(ticker_text(position, UTC, c.options), c.text);
  }
}

TEST(Ticker, OneSubHoraGivesTheHeadAndOneItem) {
  // A single Sub-Hora spans the whole Hora, so both end at 7:15.
  const HoraPosition position = sun_hora(0, 1);
  EXPECT_EQ(ticker_text(position, UTC, options(DisplayMode::full)),
            "☉-6:12 To 7:15 ->SL: [☉:7:15]");
  EXPECT_EQ(ticker_text(position, UTC, options(DisplayMode::compact, false, false, false)),
            "☉ 6:12–7:15 │ ☉7:15");
}

TEST(Ticker, TwelveHourTimesAroundNoonHaveNoMarker) {
  // Each Hora lasts 65 minutes, so its first Sub-Hora ends after 10 min 50 s. From 23:50 that is
  // 00:00:50, written 12:00 with its seconds dropped.
  const std::tuple<UtcDateTime, UtcDateTime, const char*> cases[] = {
      {at(11, 40), at(12, 45), "☉→12:45 · ☉→11:50"},
      {at(12, 45), at(13, 50), "☉→1:50 · ☉→12:55"},
      {at(23, 50), at(24, 55), "☉→12:55 · ☉→12:00"},
  };
  for (const auto& [start, end, text] : cases) {
    EXPECT_EQ(ticker_text(sun_hora(0, 6, start, end), UTC, options(DisplayMode::minimal)), text);
  }
  EXPECT_EQ(ticker_line(sun_hora(0, 6, at(12, 45), at(13, 50)), UTC, options(DisplayMode::full)),
            "☉-12:45 To 1:50 ->SL: ☉:12:55");
}

TEST(Ticker, TimesAreWallClockTimesOfTheZone) {
  // The offset of 5:30 turns 6:12 UTC into 11:42, and the Sub-Hora end of 6:43:30 into 12:13:30.
  const ZoneId kolkata = ZoneId::from_name("Asia/Kolkata");
  EXPECT_EQ(ticker_line(sun_hora(), kolkata, options(DisplayMode::full, false, true)),
            "☉-11:42 To 12:45 ->SL: ♂︎:12:13");
}

TEST(Ticker, TooltipCountsDownTheSubHoraAndTheHora) {
  const HoraPosition position = sun_hora();
  const auto mode = options(DisplayMode::minimal);  // the tooltip always shows the full shape
  // At 6:40 the Sub-Hora has until 6:43:30 and the Hora until 7:15:00, hence 03:30 and 35:00. The
  // countdowns spell out the lords even when the line uses short names.
  EXPECT_EQ(
      ticker_tooltip(position, UTC, mode, at(6, 40)),
      "☉-6:12 To 7:15 ->SL: ☉:6:22, ☽:6:33, [♂︎:6:43], ☿:6:54, ♃:7:04, ♀︎:7:15 "
      "(03:30 left in Mars sub-hora, 35:00 left in Sun hora)");
  // Past the end nothing is left, rather than a negative count.
  EXPECT_EQ(ticker_tooltip(position, UTC, options(DisplayMode::full, true), at(8, 0)),
            "Sun-6:12 To 7:15 ->SL: Sun:6:22, Moo:6:33, [Mar:6:43], Mer:6:54, Jup:7:04, Ven:7:15 "
            "(00:00 left in Mars sub-hora, 00:00 left in Sun hora)");
}

TEST(Ticker, TooltipSwitchesToHoursAtExactlyAnHourLeft) {
  // With one Sub-Hora over the whole two hours, both countdowns reach the limit in the same
  // second.
  const HoraPosition long_hora = sun_hora(0, 1, at(6, 0), at(8, 0));
  const UtcDateTime end = long_hora.hora.end;
  EXPECT_NE(ticker_tooltip(long_hora, UTC, options(DisplayMode::full), add_seconds(end, -3600))
                .find("(1:00:00 left in Sun sub-hora, 1:00:00 left in Sun hora)"),
            std::string::npos);
  EXPECT_NE(ticker_tooltip(long_hora, UTC, options(DisplayMode::full), add_seconds(end, -3599))
                .find("(59:59 left in Sun sub-hora, 59:59 left in Sun hora)"),
            std::string::npos);
}

TEST(Ticker, CountdownTexts) {
  // Hours appear from 3600 s on, are not padded and do not fold into days: 90061 s is 25 h, 1 min
  // and 1 s.
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "00:00"},      {59, "00:59"},     {3545, "59:05"},     {3599, "59:59"},
      {3600, "1:00:00"}, {3723, "1:02:03"}, {36000, "10:00:00"}, {90061, "25:01:01"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(format_countdown(seconds), text);
}

TEST(Ticker, DisplayModeShrinksWithTheMenuBarWidth) {
  using enum DisplayMode;
  struct Case {
    DisplayMode mode;
    bool shrink;
    float width;
    DisplayMode expected;
  };
  // The limits are inclusive: full needs a width of 450 and compact 310. Shrinking never widens a
  // mode, so minimal stays minimal at 2000, and without the shrink flag the width is ignored.
  const Case cases[] = {
      {full, false, 100.0f, full},       {compact, false, 100.0f, compact},
      {full, true, 648.0f, full},        {full, true, 450.0f, full},
      {full, true, 449.9f, compact},     {full, true, 320.0f, compact},
      {full, true, 310.0f, compact},     {full, true, 309.9f, minimal},
      {full, true, 270.0f, minimal},     {compact, true, 520.0f, compact},
      {compact, true, 310.0f, compact},  {compact, true, 270.0f, minimal},
      {minimal, true, 2000.0f, minimal},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(effective_display_mode(c.mode, c.shrink, c.width), c.expected)
        << enum_word(c.mode) << " " << c.shrink << " " << c.width;
  }
}

TEST(Ticker, MenuBarWidthComesFromThePlatform) {
  // This expects the system menu bar of the test build to report 520; the narrow one below is read
  // through the MenuBar interface, as a caller would.
  EXPECT_EQ(system_menu_bar().menu_bar_width(), 520.0f);
  FakeMenuBar narrow;
  narrow.width = 270.0f;
  const MenuBar& menu_bar = narrow;
  EXPECT_EQ(effective_display_mode(DisplayMode::full, true, menu_bar.menu_bar_width()),
            DisplayMode::minimal);
}

TEST(Ticker, OptionsFollowTheSettings) {
  AppSettings settings;
  settings.planet_labels = PlanetLabels::short_names;
  settings.clock_format = ClockFormat::hour24;
  settings.highlight_active_sub_hora = false;
  settings.display_mode = DisplayMode::compact;
  // The glyph choice is a separate argument, not a setting, so both of its values are passed
  // through here.
  const TickerOptions got = ticker_options(settings, false);
  EXPECT_TRUE(got.short_names);
  EXPECT_TRUE(got.clock_24h);
  EXPECT_FALSE(got.highlight);
  EXPECT_FALSE(got.text_glyphs);
  EXPECT_EQ(got.mode, DisplayMode::compact);
  const TickerOptions defaults = ticker_options(AppSettings{}, true);
  EXPECT_FALSE(defaults.short_names);
  EXPECT_FALSE(defaults.clock_24h);
  EXPECT_TRUE(defaults.highlight);
  EXPECT_TRUE(defaults.text_glyphs);
  EXPECT_EQ(defaults.mode, DisplayMode::full);
}

}  // namespace
}  // namespace orbilane
