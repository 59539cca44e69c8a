/*
 * Drives the day page without a visible window and checks both what it draws and what it does to
 * the application state. The view callback first applies keyboard shortcuts to the shared
 * AppState, then draws the details window from it. Tests send keys, clicks and text through the
 * headless GUI, then read the state directly or search the drawn texts and fills, so a state
 * change needs another frame before the drawing shows it. The fixture supplies the clock and
 * records saved settings. The last test renders real pixels and takes its sampling positions from
 * a headless twin of the page.
 */
#include <GLFW/glfw3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/app_fixture.h"
#include "app/frame_loop.h"
#include "support/headless_gui.h"
#include "support/offscreen_gl.h"
#include "ui/details_window.h"
#include "ui/view_style.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using testing::HeadlessGui;

// 10:00 AM EST on Thursday 5 March 2026 in New York: Venus's Hora, Mars's
// Sub-Hora (9:53 to 10:02 on the ticker's calibrated day).
using testing::START;

// Expected colours are written as red, green, blue, while draw data holds ImGui's packed ImU32, so
// they must be converted before the two are compared.
ImU32 rgb(std::uint32_t value) {
  return ui::colour(value);
}

// The day page of a fresh state, driven as the frame loop drives it.
class DayPage : public ::testing::Test {
 protected:
  // The callback captures this and uses state, so it may run only once the members exist. The
  // fonts are chosen before the first frame, and three frames pass before a test looks at the
  // page.
  explicit DayPage(UtcDateTime start = START, AppSettings settings = default_settings())
      : fixture(start), state(fixture.make(settings)), gui([this] {
          // Shortcuts come before the drawing, so a key that changes the date or page is already
          // applied when the same frame is drawn.
          handle_shortcuts(state, ui::shortcut_keys(testing::glfw_shortcut_key_codes()));
          ui::draw_details_window(state);
        }) {
    ui::use_window_fonts(testing::shared_window_fonts());
    gui.frame(3);
  }

  bool shows(std::string_view text) const { return gui.drawn().find_text(text).has_value(); }

  // The order matters: state is made from fixture, and the callback held by gui uses state.
  // Destruction runs in reverse, so gui goes first.
  AppFixture fixture;
  AppState state;
  HeadlessGui gui;
};

TEST_F(DayPage, HeaderShowsTheSelectedDateAndArrowsMoveIt) {
  EXPECT_TRUE(shows("03(Mar)/05(Thu)/2026"));
  gui.key(GLFW_KEY_RIGHT);
  gui.frame();
  EXPECT_TRUE(shows("03(Mar)/06(Fri)/2026"));
  // The fixture's clock still stands at 5 March, so Today leads back there from the 6th.
  ASSERT_TRUE(gui.click("Today"));
  gui.frame();
  EXPECT_TRUE(shows("03(Mar)/05(Thu)/2026"));
}

TEST_F(DayPage, TheRunningHoraIsMarkedAndUnfoldedWithItsSubHoras) {
  const auto time = gui.drawn().find_text("9:14 AM - 10:12 AM");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->colour, rgb(0x0047B3));
  // Ten points left of the text is still inside the row but clear of the glyphs, so the row's own
  // fill is found.
  EXPECT_EQ(gui.drawn().fill_at({time->min.x - 10.0f, time->centre().y}), rgb(0xEDF5FF));
  EXPECT_TRUE(shows("Sub-Hora Details for Ven Hora"));
  const auto active_sub = gui.drawn().find_text("9:53 AM - 10:02 AM");
  ASSERT_TRUE(active_sub);
  EXPECT_EQ(active_sub->colour, rgb(0x0052CC));
  // An unmarked row, unfolded by a click on its time: no bold, no mark.
  const std::uint32_t next = state.today_position->hora_index + 1;
  // The row must start folded, because the click toggles it.
  ASSERT_FALSE(state.expanded_horas[next]);
  ASSERT_TRUE(gui.click("10:12 AM - 11:10 AM"));
  EXPECT_TRUE(state.expanded_horas[next]);
  // A negative wheel step scrolls down, bringing the details unfolded below the row into view.
  gui.wheel(gui.drawn().find_text("10:12 AM - 11:10 AM")->centre(), -2.0f);
  gui.frame();
  EXPECT_TRUE(shows("Sub-Hora Details for Mer Hora"));
  // Its first Sub-Hora is its own lord's.
  const auto other = gui.drawn().find_text("Sub-Lord: Mercury");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->colour, rgb(0x374151));
}

TEST_F(DayPage, DayChartTabHidesTheSchedule) {
  EXPECT_TRUE(shows("Hora & Sub-Hora Schedule"));
  ASSERT_TRUE(gui.click("Day Chart"));
  gui.frame();
  EXPECT_EQ(state.details_mode, DetailsMode::day_chart);
  EXPECT_FALSE(shows("Hora & Sub-Hora Schedule"));
  // A chart style while another tab is active switches to the chart.
  state.details_mode = DetailsMode::positions;
  // The mode was set directly in the state, so the page has to be drawn again before the North
  // button is clicked.
  gui.frame(2);
  ASSERT_TRUE(gui.click("North"));
  EXPECT_EQ(state.details_mode, DetailsMode::day_chart);
  EXPECT_EQ(state.chart_style, ChartStyle::north);
}

TEST_F(DayPage, CurrentChartStyleKeepsTheLightLookOutsideTheChartTab) {
  const auto south = gui.drawn().find_text("South");
  ASSERT_TRUE(south);
  EXPECT_EQ(south->colour, rgb(0x0047B3));
  // The chart style itself stays South here; the tab alone turns its label from blue to white.
  state.details_mode = DetailsMode::day_chart;
  gui.frame();
  EXPECT_EQ(gui.drawn().find_text("South")->colour, rgb(0xFFFFFF));
}

TEST_F(DayPage, SettingsShortcutAndEscapeThroughTheKeys) {
  gui.key(GLFW_KEY_COMMA, true);
  EXPECT_EQ(state.page, Page::settings);
  // With the settings page open, the left arrow must leave the date alone.
  gui.key(GLFW_KEY_LEFT);
  EXPECT_EQ(state.selected_date, (CivilDate{2026, 3, 5}));
  gui.key(GLFW_KEY_ESCAPE);
  EXPECT_EQ(state.page, Page::schedule);
  // Escape works in two steps: the first press went from settings back to the schedule, and this
  // one hides the window.
  gui.key(GLFW_KEY_ESCAPE);
  EXPECT_FALSE(state.window_visible);
}

TEST_F(DayPage, CheckBoxSwitchesTheTickerToAllSubLordsAndSaves) {
  // A copy is taken because the click rebuilds the title in place.
  const std::string line = state.ticker_title;
  ASSERT_TRUE(gui.click("Display all sub lords times"));
  EXPECT_TRUE(state.settings.display_all_sub_lord_times);
  ASSERT_EQ(fixture.saves.size(), 1u);
  EXPECT_TRUE(fixture.saves[0].display_all_sub_lord_times);
  EXPECT_NE(state.ticker_title, line);
}

TEST_F(DayPage, ChoosingALocationAppliesThePreset) {
  ASSERT_TRUE(gui.click("New York, NY"));
  gui.frame();
  ASSERT_TRUE(gui.click("Dallas, TX"));
  EXPECT_EQ(state.settings.timezone, "America/Chicago");
  // Exactly one save: opening the box writes nothing, and applying the preset writes once.
  ASSERT_EQ(fixture.saves.size(), 1u);
  gui.frame();
  EXPECT_TRUE(shows("Dallas, TX"));
}

TEST_F(DayPage, TheLocationBoxSearchesTheAtlasAndThePlaceIsApplied) {
  ASSERT_TRUE(gui.click("New York, NY"));
  gui.frame();
  // The search field has the keyboard as the box opens.
  gui.type("pune");
  gui.frame(2);
  // The typed text has filtered the list, so a preset that does not match is gone.
  EXPECT_FALSE(shows("Dallas, TX"));
  ASSERT_TRUE(gui.click("Pune, Maharashtra, India"));
  gui.frame(2);
  EXPECT_EQ(state.settings.location_name, "Pune, Maharashtra, India");
  EXPECT_EQ(state.settings.timezone, "Asia/Kolkata");
  ASSERT_EQ(fixture.saves.size(), 1u);
  EXPECT_TRUE(shows("Pune, Maharashtra, India"));
  // The Hora running at 20:30 IST.
  EXPECT_TRUE(shows("7:43 PM - 8:44 PM"));
  // Opened again, the box starts from the whole list.
  ASSERT_TRUE(gui.click("Pune, Maharashtra, India"));
  gui.frame();
  EXPECT_TRUE(shows("Dallas, TX"));
}

TEST_F(DayPage, EnterInTheLocationSearchTakesTheFirstMatch) {
  ASSERT_TRUE(gui.click("New York, NY"));
  gui.frame();
  gui.type("sao paulo");
  gui.frame();
  gui.key(GLFW_KEY_ENTER);
  gui.frame();
  // The query was typed without the tilde and in lower case, so the match ignores both accents and
  // case.
  EXPECT_EQ(state.settings.location_name, "São Paulo, Brazil");
  EXPECT_EQ(state.settings.timezone, "America/Sao_Paulo");
  EXPECT_TRUE(shows("São Paulo, Brazil"));
}

TEST_F(DayPage, StatusToastShowsTheMessage) {
  set_status_message(state, "Copied current ticker string to clipboard");
  gui.frame();
  const auto toast = gui.drawn().find_text("Copied current ticker string to clipboard");
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->colour, rgb(0x065F46));
  // The toast's age is measured on the fixture's clock, so moving it three seconds on expires the
  // message without waiting.
  fixture.clock.advance(std::chrono::seconds(3));
  gui.frame();
  EXPECT_FALSE(shows("Copied current ticker string to clipboard"));
}

TEST_F(DayPage, PanchangBlockFollowsTheClockFormatInTheSameFrame) {
  EXPECT_TRUE(shows("Rahu Kalam: 1:34 PM to 3:00 PM"));
  state.settings.clock_format = ClockFormat::hour24;
  // Setting the format alone leaves the prepared texts as they were; refresh_all rebuilds them,
  // and one frame then shows 1:34 PM as 13:34.
  refresh_all(state);
  gui.frame();
  EXPECT_TRUE(shows("Rahu Kalam: 13:34 to 15:00"));
}

// New York moves to daylight time at 2 AM on Sunday 8 March 2026, inside the
// Vedic day that the sunrise of 7 March opens; 4 AM EDT still belongs to it.
class DayPageOnAChangeOfTime : public DayPage {
 protected:
  // 8:00 UTC is 4 AM EDT, one hour after the clocks went from 2 AM EST to 3 AM EDT (7:00 UTC).
  DayPageOnAChangeOfTime() : DayPage(at(2026, 3, 8, 8, 0)) {}
};

TEST_F(DayPageOnAChangeOfTime, EveryTimeCarriesItsZone) {
  int with_zone = 0;
  int without_zone = 0;
  for (const auto& run : gui.drawn().texts()) {
    // A range such as "9:14 AM - 10:12 AM" has both the dash and an "M " after its first time. The
    // conditional below picks which counter to increment.
    const bool time_range =
        run.text.find(" - ") != std::string::npos && (run.text.find("M ") != std::string::npos);
    if (!time_range) continue;
    (run.text.find("EST") != std::string::npos || run.text.find("EDT") != std::string::npos
         ? with_zone
         : without_zone)++;
  }
  // Without this, a page with no time ranges would pass the zero check below.
  EXPECT_GT(with_zone, 0);
  EXPECT_EQ(without_zone, 0);
}

TEST_F(DayPage, OrdinaryDayTimesCarryNoZone) {
  for (const auto& run : gui.drawn().texts()) {
    // New York is on EST throughout this day, so a zone mark would read EST.
    EXPECT_EQ(run.text.find("EST"), std::string::npos) << run.text;
  }
}

TEST_F(DayPage, ShowingTheWindowScrollsToTheMarkedRowForThreeFrames) {
  // The constructor's frames may have used the counter already; starting from zero shows that the
  // 3 comes from show_details_window.
  state.focus_frames = 0;
  gui.frame();
  show_details_window(state);
  EXPECT_EQ(state.focus_frames, 3);
  gui.frame(3);
  EXPECT_EQ(state.focus_frames, 0);
}

TEST(DayPagePicture, RendersOffscreenWithThePanelMarkedRowAndLordColours) {
  AppFixture fixture(START);
  AppState state = fixture.make();
  ui::use_window_fonts(testing::shared_window_fonts());
  auto picture = testing::render_view_offscreen([&] { ui::draw_details_window(state); }, {}, 4);
  // The variant holds the image or an error text. The text is read only when the assertion fails,
  // so the get cannot throw on success.
  ASSERT_TRUE(std::holds_alternative<PixelBuffer>(picture)) << std::get<std::string>(picture);
  const PixelBuffer& image = std::get<PixelBuffer>(picture);
  ASSERT_FALSE(testing::write_png(image, "day_page.png"));
  // Pixels and window points coincide at this size, which lets positions from the headless probe
  // below index the image directly.
  EXPECT_EQ(image.width, 760u);
  EXPECT_EQ(image.height, 740u);
  EXPECT_EQ(testing::rgb_at(image, 3, 400), 0xF9FAFBu) << "panel fill";
  // Under the marked row's time, left of its text.
  AppFixture probe_fixture(START);
  AppState probe_state = probe_fixture.make();
  // The image has no text positions, so a second page with the same clock and the same number of
  // frames supplies them.
  HeadlessGui probe([&] { ui::draw_details_window(probe_state); });
  probe.frame(4);
  const auto time = probe.drawn().find_text("9:14 AM - 10:12 AM");
  ASSERT_TRUE(time);
  EXPECT_EQ(testing::rgb_at(image, static_cast<std::uint32_t>(time->min.x - 10),
                            static_cast<std::uint32_t>(time->centre().y)),
            0xEDF5FFu);
  const auto venus = probe.drawn().find_text("Ven Hora");
  // The disc's right edge is 10 points left of the name and its radius is 13, so its centre is 10
  // + 13 = 23 points to the left.
  ASSERT_TRUE(venus);
  // The lord disc sits 10 points left of the name and is 26 wide.
  EXPECT_EQ(testing::rgb_at(image, static_cast<std::uint32_t>(venus->min.x - 23),
                            static_cast<std::uint32_t>(venus->centre().y)),
            0xD61F69u);
}

}  // namespace
}  // namespace orbilane
