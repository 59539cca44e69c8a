// The window from its smallest size up, in both schemes: nothing runs into
// the right margin, the pages that fit do so without scrolling, the schedule
// keeps room for three rows and the Positions table fits without a sideways
// scroll. The pictures are kept as size_<w>x<h>_<scheme>_<page>.png.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "app/app_fixture.h"
#include "support/headless_gui.h"
#include "support/offscreen_gl.h"
#include "ui/details_window.h"
#include "ui/view_style.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using testing::HeadlessGui;

// 9:20 AM EST on 5 March 2026 in New York: the first Sub-Hora of Venus's
// Hora runs, so the marked line shows at the top of the smallest schedule.
const UtcDateTime FIRST_SUB_HORA = at(2026, 3, 5, 14, 20);

struct PageCase {
  std::string name;
  void (*set_up)(AppState&);
  // Whether the page fits the smallest window whole; the charts (at least
  // 480 high), the open calendar and the About page with its credits scroll
  // there instead.
  bool fits_smallest;
};

const ImGuiWindow* window_named(std::string_view part) {
  for (const ImGuiWindow* window : GImGui->Windows) {
    if (window->Active && std::strstr(window->Name, std::string(part).c_str())) return window;
  }
  return nullptr;
}

TEST(WindowSize, EveryPageFitsFromTheSmallestWindowUp) {
  ui::use_window_fonts(testing::shared_window_fonts());
  const PageCase pages[] = {
      {"day_hora", [](AppState&) {}, true},
      {"positions", [](AppState& s) { s.details_mode = DetailsMode::positions; }, true},
      {"chart_west",
       [](AppState& s) {
         s.details_mode = DetailsMode::day_chart;
         s.chart_style = ChartStyle::wheel;
       },
       false},
      {"calendar", [](AppState& s) { s.calendar_open = true; }, false},
      {"settings", [](AppState& s) { s.page = Page::settings; }, true},
      {"about", [](AppState& s) { s.page = Page::about; }, false},
  };
  for (const ImVec2 size : {ImVec2(600, 500), ImVec2(680, 600), ImVec2(760, 740)}) {
    for (const Theme theme : {Theme::light, Theme::dark}) {
      for (const PageCase& page : pages) {
        const std::string name = "size_" + std::to_string(int(size.x)) + "x" +
                                 std::to_string(int(size.y)) + "_" +
                                 (theme == Theme::light ? "light" : "dark") + "_" + page.name;
        AppFixture fixture(FIRST_SUB_HORA);
        AppSettings settings = default_settings();
        settings.theme = theme;
        AppState state = fixture.make(settings);
        page.set_up(state);
        HeadlessGui gui([&] { ui::draw_details_window(state); },
                        {.display_size = size, .theme = theme});
        auto made = testing::OffscreenGl::create(gui);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<testing::OffscreenGl>>(made));
        gui.frame(4);
        ASSERT_FALSE(testing::write_png(
            std::get<std::unique_ptr<testing::OffscreenGl>>(made)->render(), name + ".png"));

        const float right_margin = size.x - 8.0f;
        for (const testing::TextRun& run : gui.drawn().texts()) {
          EXPECT_LE(run.max.x, right_margin) << name << ": \"" << run.text << "\"";
        }
        ImGui::SetCurrentContext(gui.context());
        const ImGuiWindow* window = window_named("Orbilane");
        ASSERT_TRUE(window);
        if (page.fits_smallest) {
          EXPECT_EQ(window->ScrollMax.y, 0.0f) << name << " scrolls";
        }
        if (page.name == "day_hora") {
          const ImGuiWindow* rows = window_named("hora_rows");
          ASSERT_TRUE(rows) << name;
          EXPECT_GE(rows->Size.y, 3 * 38.0f) << name;
          EXPECT_LE(rows->Pos.y + rows->Size.y, size.y) << name;
          // Both marks, the running Hora's and its running Sub-Hora's: the
          // Sub-Hora line once ran out of its box in the smallest window.
          int marks = 0;
          for (const testing::TextRun& run : gui.drawn().texts()) marks += run.text == "ACTIVE";
          EXPECT_EQ(marks, 2) << name;
        }
        if (page.name == "positions") {
          EXPECT_TRUE(gui.drawn().find_text("Motion")) << name;
          EXPECT_FALSE(window_named("scroll")) << name << ": a sideways scroll";
        }
      }
    }
  }
}

}  // namespace
}  // namespace orbilane
