// The views of the day page's tabs and the month calendar, driven headless,
// and pictured offscreen to be looked at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>

#include "app/app_fixture.h"
#include "chart/chart_view.h"
#include "support/headless_gui.h"
#include "support/offscreen_gl.h"
#include "ui/details_window.h"
#include "ui/view_style.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using testing::HeadlessGui;
using testing::TextRun;

// 10:00 AM EST on Thursday 5 March 2026 in New York.
using testing::START;

// Shared base for the tab and calendar tests. Its callback draws the page without the shortcut
// handler, so keys sent here reach ImGui's widgets but not the page's shortcuts.
class DayPageViews : public ::testing::Test {
 protected:
  DayPageViews()
      : fixture(START), state(fixture.make()), gui([this] { ui::draw_details_window(state); }) {
    ui::use_window_fonts(testing::shared_window_fonts());
    gui.frame(3);
  }

  // Shows `mode` (and the chart `style`) from the next frame on.
  void show(DetailsMode mode, ChartStyle style = ChartStyle::south) {
    state.details_mode = mode;
    state.chart_style = style;
    // ImGui can place items from sizes measured in the previous frame, so a second frame lets the
    // new tab settle.
    gui.frame(2);
  }

  std::optional<TextRun> find(std::string_view text) const { return gui.drawn().find_text(text); }

  // Keep this order: state is built from fixture, and gui's callback draws from state, so gui must
  // be destroyed first.
  AppFixture fixture;
  AppState state;
  HeadlessGui gui;
};

// The day buttons the calendar drew: the runs below its "Year:" row that
// read as a number in ImGui's own font.
std::vector<TextRun> day_buttons(const HeadlessGui& gui) {
  // The result keeps drawing order, which the tests rely on: the front is day 1 and the back is
  // the last day of the month. With the calendar closed there is no "Year:" text and the result is
  // empty.
  const auto drawn = gui.drawn();
  const auto year = drawn.find_text("Year:");
  std::vector<TextRun> days;
  if (!year) return days;
  for (const TextRun& run : drawn.texts()) {
    // all_of is true for an empty string, hence the separate check. The cast matters for texts
    // with UTF-8 bytes such as "°", since isdigit is undefined for negative values.
    const bool number =
        !run.text.empty() && std::all_of(run.text.begin(), run.text.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c));
        });
    // Position drops the year and month fields and the numbers above them; the font size drops
    // numbers that the page draws in other sizes.
    if (number && run.min.y > year->max.y && run.size == BODY_FONT_SIZE) days.push_back(run);
  }
  return days;
}

// The text must match in full, so "1" does not find "12". A day the shown month lacks gives
// nullopt.
std::optional<TextRun> day_button(const HeadlessGui& gui, std::string_view day) {
  for (const TextRun& run : day_buttons(gui)) {
    if (run.text == day) return run;
  }
  return std::nullopt;
}

class MonthCalendar : public DayPageViews {
 protected:
  // The base constructor has already drawn the page with the calendar closed. It opens on March
  // 2026, the month of the selected date.
  MonthCalendar() {
    state.calendar_open = true;
    gui.frame(2);
  }

  // Moves the calendar to another month without touching the selected date.
  void show_month(std::int32_t year, std::uint32_t month) {
    state.calendar_year = year;
    state.calendar_month = month;
    gui.frame(2);
  }

  // Whether the day's button has the selected look.
  bool selected(std::string_view day) const {
    const auto button = day_button(gui, day);
    // A day with no button counts as not selected.
    if (!button) return false;
    // Style colours are read from ImGui's current context, so this GUI's context must be current
    // before the lookup.
    ImGui::SetCurrentContext(gui.context());
    const ImU32 look = ImGui::GetColorU32(ImGui::GetStyle().Colors[ImGuiCol_HeaderActive]);
    // Two points left of the number is inside the button but off the glyph, so the button's fill
    // is compared.
    return gui.drawn().fill_at({button->min.x - 2.0f, button->centre().y}) == look;
  }
};

TEST_F(MonthCalendar, HasAButtonForEveryDayOfTheShownMonth) {
  struct Case {
    std::int32_t year;
    std::uint32_t month;
    std::size_t days;
  };
  // Covers the leap year rule: 2000 divides by 400 and has 29 days in February, 1900 and 2100
  // divide by 100 but not 400 and have 28, and 2024 divides by 4 and has 29.
  for (const Case& c : {Case{2100, 2, 28}, Case{2000, 2, 29}, Case{2024, 2, 29}, Case{1900, 2, 28},
                        Case{2026, 4, 30}, Case{2026, 12, 31}}) {
    show_month(c.year, c.month);
    const auto days = day_buttons(gui);
    EXPECT_EQ(days.size(), c.days) << c.year << "-" << c.month;
    // Calling back() on an empty vector is undefined, and the size check above does not stop the
    // test.
    if (!days.empty()) {
      EXPECT_EQ(days.back().text, std::to_string(c.days));
    }
  }
}

TEST_F(MonthCalendar, PutsEveryDayUnderItsWeekdaysHeadingAndEachWeekOnARow) {
  constexpr std::array<const char*, 7> headings{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  struct Case {
    std::int32_t year;
    std::uint32_t month;
  };
  // Day 1 on a Sunday (first column), a Wednesday and a Saturday (last
  // column, so the month spans six rows), and a February of four rows.
  for (const Case& c : {Case{2026, 3}, Case{2026, 4}, Case{2026, 8}, Case{2015, 2}}) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    show_month(c.year, c.month);
    const auto drawn = gui.drawn();
    // The headings' centres serve as the reference for the columns, so the test needs no cell
    // width of its own.
    std::array<float, 7> column_x{};
    for (std::size_t i = 0; i < headings.size(); ++i) {
      const auto heading = drawn.find_text(headings[i]);
      ASSERT_TRUE(heading) << headings[i];
      column_x[i] = heading->centre().x;
      if (i > 0) {
        EXPECT_GT(column_x[i], column_x[i - 1]);
      }
    }
    const auto days = day_buttons(gui);
    ASSERT_FALSE(days.empty());
    const auto y_of_first = days.front().centre().y;
    // weekday_index starts at Monday while the calendar starts at Sunday, so one is added modulo
    // 7. For Sunday 1 March 2026 that is (6 + 1) % 7 = 0, and for Wednesday 1 April it is (2 + 1)
    // % 7 = 3 empty cells before day 1.
    const unsigned lead = static_cast<unsigned>(
        (weekday_index({c.year, static_cast<std::uint8_t>(c.month), 1}) + 1) % 7);
    for (const TextRun& day : days) {
      const int number = std::stoi(day.text);
      const auto date =
          CivilDate{c.year, static_cast<std::uint8_t>(c.month), static_cast<std::uint8_t>(number)};
      const auto column = static_cast<std::size_t>((weekday_index(date) + 1) % 7);
      EXPECT_NEAR(day.centre().x, column_x[column], 1.0f) << day.text;
      // In April 2026 lead is 3: day 4 gives (3 + 4 - 1) / 7 = 0 and is in the first week, day 5
      // gives 7 / 7 = 1 and is not.
      const bool same_week_as_first = (lead + number - 1) / 7 == 0;
      // Comparing the two booleans checks both directions: days of the first week share its row,
      // and later days must not.
      EXPECT_EQ(std::fabs(day.centre().y - y_of_first) < 1.0f, same_week_as_first) << day.text;
    }
  }
}

TEST_F(MonthCalendar, MarksTheSelectedDateOnlyInItsOwnMonth) {
  EXPECT_TRUE(selected("5"));
  EXPECT_FALSE(selected("6"));
  // One step changes the month within the year and the next keeps March but changes the year, so
  // both parts must take part in the comparison.
  show_month(2026, 4);
  for (const TextRun& day : day_buttons(gui)) EXPECT_FALSE(selected(day.text)) << day.text;
  show_month(2025, 3);
  EXPECT_FALSE(selected("5"));
  EXPECT_EQ(state.selected_date, (CivilDate{2026, 3, 5})) << "showing a month selects nothing";
}

TEST_F(MonthCalendar, PickingADayClosesItAndMovesTheDateButton) {
  // The button is looked up below the "Year:" row and clicked by position, so another "12" on the
  // page cannot be hit by mistake.
  const auto twelve = day_button(gui, "12");
  ASSERT_TRUE(twelve);
  gui.click_at(twelve->centre());
  EXPECT_FALSE(state.calendar_open);
  EXPECT_EQ(state.selected_date, (CivilDate{2026, 3, 12}));
  // The click has already changed the state; this frame redraws the date button and drops the
  // calendar.
  gui.frame();
  EXPECT_TRUE(find("03(Mar)/12(Thu)/2026"));
  EXPECT_FALSE(find("Year:"));
}

TEST_F(MonthCalendar, CloseButtonAndDateButtonToggleIt) {
  ASSERT_TRUE(gui.click("Close"));
  EXPECT_FALSE(state.calendar_open);
  gui.frame();
  ASSERT_TRUE(gui.click("03(Mar)/05(Thu)/2026"));
  EXPECT_TRUE(state.calendar_open);
}

TEST_F(MonthCalendar, TypedYearsAndMonthsStayInRange) {
  struct Case {
    const char* label;
    const char* typed;
    std::int32_t year;
    std::uint32_t month;
  };
  // The cases run in sequence and each label is the value left by the one before. 1800 is raised
  // to 1900, which is then the label to click; 3000 is lowered to 2100. Month 13 becomes 12, and 0
  // becomes 1.
  for (const Case& c : {Case{"2026", "1800", 1900, 3}, Case{"1900", "3000", 2100, 3},
                        Case{"3", "13", 2100, 12}, Case{"12", "0", 2100, 1}}) {
    const auto field = find(c.label);
    ASSERT_TRUE(field) << c.label;
    // Ctrl+click turns a drag value into a text field with its text selected.
    gui.io().KeyCtrl = true;
    gui.click_at(field->centre());
    // Ctrl is released before typing because ImGui's text fields ignore characters while it is
    // held.
    gui.io().KeyCtrl = false;
    gui.type(c.typed);
    gui.key(GLFW_KEY_ENTER);
    gui.frame();
    EXPECT_EQ(state.calendar_year, c.year) << c.typed;
    EXPECT_EQ(state.calendar_month, c.month) << c.typed;
  }
  // Typing a year or month moves the shown month only; the date waits for a day to be picked.
  EXPECT_EQ(state.selected_date, (CivilDate{2026, 3, 5}));
  EXPECT_TRUE(state.calendar_open);
}

// The runs on the same line as `run`.
std::vector<TextRun> same_row(const HeadlessGui& gui, const TextRun& run) {
  std::vector<TextRun> row;
  for (const TextRun& other : gui.drawn().texts()) {
    // Centres are compared rather than tops, so texts of different sizes on one line still match.
    // The run itself is part of the result.
    if (std::fabs(other.centre().y - run.centre().y) < 1.0f) row.push_back(other);
  }
  return row;
}

std::optional<TextRun> in_row(const std::vector<TextRun>& row, std::string_view text) {
  for (const TextRun& run : row) {
    if (run.text == text) return run;
  }
  return std::nullopt;
}

TEST_F(DayPageViews, PlanetTableMarksRetrogradePlanetsButNotTheNodes) {
  show(DetailsMode::positions);
  EXPECT_TRUE(find("Graha Positions (Lahiri Sidereal)"));
  EXPECT_TRUE(find("03(Mar)/05/2026 10:00 AM | Ayanamsa: 24.22°"));
  // The planets' codes share one colour, and the motion text carries the difference. The nodes
  // show the sign in their motion text but get no separate mark beside the code.
  struct Case {
    const char* code;
    bool marked;
    const char* motion;
    Rgb code_colour, motion_colour;
  };
  for (const Case& c : {Case{"As", false, "Lagna", 0x7C3AED, 0x7C3AED},
                        Case{"Su", false, "Direct", 0x1D4ED8, 0x15803D},
                        Case{"Me", true, "℞ Retrograde", 0x1D4ED8, 0xDC2626},
                        Case{"Ra", false, "℞ Mean Node", 0x1D4ED8, 0x64748B},
                        Case{"Ke", false, "℞ Mean Node", 0x1D4ED8, 0x64748B}}) {
    const auto code = find(c.code);
    ASSERT_TRUE(code) << c.code;
    EXPECT_EQ(code->colour, ui::colour(c.code_colour)) << c.code;
    const std::vector<TextRun> row = same_row(gui, *code);
    // The match is on the whole text, so "℞ Retrograde" in the Motion column is not taken for the
    // mark.
    const auto mark = in_row(row, "℞");
    EXPECT_EQ(mark.has_value(), c.marked) << c.code;
    if (mark) {
      // The mark stands 3 points after the code, in a smaller size and in the same red as the
      // motion text.
      EXPECT_NEAR(mark->min.x, code->max.x + 3.0f, 0.5f);
      EXPECT_EQ(mark->colour, ui::colour(0xDC2626));
      EXPECT_FLOAT_EQ(mark->size, 13.5f);
    }
    const auto motion = in_row(row, c.motion);
    ASSERT_TRUE(motion) << c.code;
    EXPECT_EQ(motion->colour, ui::colour(c.motion_colour)) << c.code;
  }
}

// The x of the Motion column's header, and the right edge of the widest text
// in the table.
TEST(PlanetTableWidth, KeepsTheMinimumColumnWidthWhereItFitsAndShrinksItToFit) {
  struct Case {
    float window_width;
    bool minimum_kept;
  };
  ui::use_window_fonts(testing::shared_window_fonts());
  // The width is fixed when the GUI is built, so each case makes its own fixture, state and GUI
  // instead of using the shared base.
  for (const Case& c : {Case{1000.0f, true}, Case{760.0f, false}}) {
    AppFixture fixture(START);
    AppState state = fixture.make();
    state.details_mode = DetailsMode::positions;
    HeadlessGui gui([&] { ui::draw_details_window(state); }, {{c.window_width, 740.0f}});
    gui.frame(3);
    const auto code = gui.drawn().find_text("Code");
    const auto body = gui.drawn().find_text("Body");
    ASSERT_TRUE(code && body);
    // The distance between two neighbouring headers is one column's width plus the gap, so at the
    // minimum it is 95 + 28 = 123 points.
    const float step = body->min.x - code->min.x;
    if (c.minimum_kept) {
      EXPECT_FLOAT_EQ(step, 95.0f + 28.0f);
    } else {
      EXPECT_LT(step, 95.0f + 28.0f);
    }
    // The frame's inner right edge: window margin 8, details frame 16, table frame 18.
    const float inner_right = c.window_width - 8.0f - 16.0f - 18.0f;
    // For the 760 point window the limit is 760 - 8 - 16 - 18 = 718. Texts from the header row
    // down are checked, and the one point of slack keeps the header itself among them.
    for (const TextRun& run : gui.drawn().texts()) {
      if (run.min.y > code->min.y - 1.0f) {
        EXPECT_LE(run.max.x, inner_right + 0.5f) << run.text;
      }
    }
  }
}

TEST_F(DayPageViews, AChartStyleButtonOnAnotherTabShowsThatChart) {
  show(DetailsMode::positions);
  ASSERT_TRUE(gui.click("North"));
  gui.frame();
  EXPECT_EQ(state.details_mode, DetailsMode::day_chart);
  EXPECT_TRUE(find("New York - NORTH INDIAN KUNDALI (03(Mar)/05/2026 10:00 AM)"));
  EXPECT_FALSE(find("Graha Positions (Lahiri Sidereal)"));
}

TEST_F(DayPageViews, TwentyFourHourClockReachesEveryTimeOfThePanchangBlockAtOnce) {
  state.settings.clock_format = ClockFormat::hour24;
  refresh_all(state);
  gui.frame();
  EXPECT_TRUE(find("Sunrise: 06:21 to: 17:53"));
  // The space before AM and PM ties the search to a time's suffix, so capitals inside a word do
  // not count.
  for (const TextRun& run : gui.drawn().texts()) {
    EXPECT_EQ(run.text.find(" AM"), std::string::npos) << run.text;
    EXPECT_EQ(run.text.find(" PM"), std::string::npos) << run.text;
  }
}

// The South chart's corner labels give away its rectangle on 5 March 2026
// (Vrishabha rising): "12 Meena" is 8 in from the left and 11 below the top,
// "H2" (Mithuna's house) 8 in from the right, and "9 Dhanu" 11 below the top
// of the last row.
BoxF south_chart_rect(const HeadlessGui& gui) {
  const auto drawn = gui.drawn();
  const auto meena = drawn.find_text("12 Meena");
  const auto mithuna_house = drawn.find_text("H2");
  const auto dhanu = drawn.find_text("9 Dhanu");
  // If one of the labels is missing there is nothing to measure from, and the caller gets a
  // default box.
  if (!meena || !mithuna_house || !dhanu) return {};
  const float top = meena->centre().y - 11.0f;
  // The last of the four rows starts three quarters of the way down, so that distance times 4/3 is
  // the full height: a row starting 300 below the top means a chart 400 high.
  return {meena->min.x - 8.0f, top, mithuna_house->max.x + 8.0f,
          top + (dhanu->centre().y - 11.0f - top) * 4.0f / 3.0f};
}

TEST_F(DayPageViews, ChartFillsTheRoomThatTheCommandLineDrawsAt) {
  show(DetailsMode::day_chart, ChartStyle::south);
  const BoxF rect = south_chart_rect(gui);
  EXPECT_NEAR(rect.width(), DEFAULT_CHART_WIDTH, 0.5f);
  EXPECT_NEAR(rect.height(), DEFAULT_CHART_HEIGHT, 0.5f);
}

// A point of the picture, as a fraction of the chart's rectangle or in
// window points, and the colour it must have.
struct Probe {
  // Chooses the unit of x and y: fractions from the chart's top left corner when true, window
  // points when false.
  bool in_chart;
  float x, y;
  Rgb colour;
};

// One offscreen rendering: the state to set up, the file to write and the points to check. With no
// probes the picture is still rendered and written.
struct Picture {
  const char* file;
  DetailsMode mode;
  ChartStyle style;
  bool calendar_open;
  std::vector<Probe> probes;
};

TEST(DayPageViewPictures, RenderEveryTabAndTheCalendarOffscreen) {
  const std::vector<Picture> pictures{
      // The Brahma Muhurth frame's fill, right of its text.
      {"tab_day_hora.png",
       DetailsMode::day_hora,
       ChartStyle::south,
       false,
       {{false, 720, 274, 0xE6F4EA}}},
      // The table frame's fill, right of the title.
      {"tab_positions.png",
       DetailsMode::positions,
       ChartStyle::south,
       false,
       {{false, 400, 140, 0xF8FAFC}}},
      // The first house, left of the ascendant.
      {"chart_north.png",
       DetailsMode::day_chart,
       ChartStyle::north,
       false,
       {{true, 0.35f, 0.25f, 0xF5F3FF}}},
      // The middle panel under its texts, and the ascendant's cell.
      {"chart_south.png",
       DetailsMode::day_chart,
       ChartStyle::south,
       false,
       {{true, 0.5f, 0.7f, 0xF8FAFC}, {true, 0.6f, 0.22f, 0xF5F3FF}}},
      {"chart_east.png",
       DetailsMode::day_chart,
       ChartStyle::east,
       false,
       {{true, 0.5f, 0.62f, 0xF8FAFC}}},
      // The inner disc under the centre texts, and the outer ring.
      {"chart_wheel.png",
       DetailsMode::day_chart,
       ChartStyle::wheel,
       false,
       {{true, 0.5f, 0.6f, 0xEFF6FF}, {true, 0.55f, 0.93f, 0xF8FAFC}}},
      {"month_calendar.png", DetailsMode::day_hora, ChartStyle::south, true, {}},
  };
  ui::use_window_fonts(testing::shared_window_fonts());
  AppFixture probe_fixture(START);
  AppState probe_state = probe_fixture.make();
  // Only the day chart draws the labels that south_chart_rect looks for, so the probe page must be
  // on that tab.
  probe_state.details_mode = DetailsMode::day_chart;
  HeadlessGui probe([&] { ui::draw_details_window(probe_state); });
  probe.frame(3);
  // Measured once from the South chart and used for the other styles too, so the fractions above
  // rely on the four styles filling the same rectangle.
  const BoxF chart = south_chart_rect(probe);
  for (const Picture& p : pictures) {
    // A fresh state for each picture keeps the tab, style and open calendar of one from reaching
    // the next.
    AppFixture fixture(START);
    AppState state = fixture.make();
    state.details_mode = p.mode;
    state.chart_style = p.style;
    state.calendar_open = p.calendar_open;
    auto picture = testing::render_view_offscreen([&] { ui::draw_details_window(state); }, {}, 4);
    ASSERT_TRUE(std::holds_alternative<PixelBuffer>(picture)) << std::get<std::string>(picture);
    const PixelBuffer& image = std::get<PixelBuffer>(picture);
    // A result that tests true means the file could not be written.
    ASSERT_FALSE(testing::write_png(image, p.file)) << p.file;
    for (const Probe& probe_point : p.probes) {
      // With a chart 400 wide starting at 100, the fraction 0.5 gives 100 + 0.5 * 400 = 300. The
      // casts below then drop the fraction to reach a whole pixel.
      const float x =
          probe_point.in_chart ? chart.left + probe_point.x * chart.width() : probe_point.x;
      const float y =
          probe_point.in_chart ? chart.top + probe_point.y * chart.height() : probe_point.y;
      EXPECT_EQ(
          testing::rgb_at(image, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)),
          probe_point.colour)
          << p.file << " at " << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace orbilane
