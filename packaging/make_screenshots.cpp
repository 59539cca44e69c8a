// Pictures the details window for the AppStream metainfo: the day page, the
// day's chart and the settings page, as a user of the default settings (New
// York) sees them on an ordinary morning. Drawn offscreen by the real OpenGL
// renderer at build time, so the screenshots always show the window as this
// build draws it: <output>/<name>.png.
#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>

#include "app/app_fixture.h"
#include "support/headless_gui.h"
#include "support/offscreen_gl.h"
#include "ui/details_window.h"
#include "ui/view_style.h"

namespace {

using orbilane::AppState;

struct Shot {
  const char* file;
  void (*arrange)(AppState&);
};

constexpr Shot SHOTS[] = {
    {"day-page.png", [](AppState&) {}},
    {"day-chart.png",
     [](AppState& state) {
       state.details_mode = orbilane::DetailsMode::day_chart;
       state.chart_style = orbilane::ChartStyle::north;
     }},
    {"settings.png", [](AppState& state) { state.page = orbilane::Page::settings; }},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path output = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(output, ec);
  orbilane::ui::use_window_fonts(orbilane::testing::shared_window_fonts());
  for (const Shot& shot : SHOTS) {
    orbilane::testing::AppFixture fixture(orbilane::testing::START);
    AppState state = fixture.make();
    shot.arrange(state);
    auto picture = orbilane::testing::render_view_offscreen(
        [&] { orbilane::ui::draw_details_window(state); }, {}, 4);
    if (const auto* error = std::get_if<std::string>(&picture)) {
      std::fprintf(stderr, "%s: %s\n", shot.file, error->c_str());
      return 1;
    }
    const auto path = output / shot.file;
    if (const auto error =
            orbilane::testing::write_png(std::get<orbilane::PixelBuffer>(picture), path)) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error->c_str());
      return 1;
    }
  }
  return 0;
}
