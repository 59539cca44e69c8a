// The same chart on both surfaces: ImGui's draw list in the window and the
// pixel buffer of the command line receive the same drawing, and ImGui puts
// each text where the layout asked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/app_fixture.h"
#include "chart/chart_view.h"
#include "icon/font_set.h"
#include "icon/raster_painter.h"
#include "support/headless_gui.h"
#include "support/recording_painter.h"
#include "ui/imgui_painter.h"
#include "ui/view_style.h"

namespace orbilane {
namespace {

using testing::HeadlessGui;
using testing::PaintOp;
using testing::RecordingPainter;

constexpr BoxF RECT{24.0f, 20.0f, 24.0f + DEFAULT_CHART_WIDTH, 20.0f + DEFAULT_CHART_HEIGHT};

// What the window draws for 5 March 2026 at 10 AM in New York.
struct Day {
  testing::AppFixture fixture{testing::at(2026, 3, 5, 15, 0)};
  AppState state = fixture.make();
  GrahaTable table = graha_table_of(state);

  ChartInputs inputs(ChartStyle style) const {
    return {style, table, state.selected_panchang, city_of(state.settings.location_name)};
  }
};

// Texts are measured by each surface's own fonts, so what depends on a
// text's width may move by a point or so; ImGui's glyphs are hinted to whole
// pixels, which makes the smallest texts (8 to 10 points) up to a seventh
// narrower than their outlines.
constexpr float TOLERANCE = 1.5f;
constexpr float TEXT_WIDTH_TOLERANCE = 0.15f;

void expect_same(const PaintOp& a, const PaintOp& b, const std::string& where) {
  EXPECT_EQ(a.kind, b.kind) << where;
  EXPECT_EQ(a.colour, b.colour) << where;
  EXPECT_EQ(a.text, b.text) << where;
  EXPECT_NEAR(a.size, b.size, 0.5f) << where;
  EXPECT_EQ(a.radius, b.radius) << where;
  EXPECT_EQ(a.width, b.width) << where;
  ASSERT_EQ(a.points.size(), b.points.size()) << where;
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    EXPECT_TRUE(testing::near(a.points[i], b.points[i], TOLERANCE))
        << where << ": (" << a.points[i].x << ", " << a.points[i].y << ") against ("
        << b.points[i].x << ", " << b.points[i].y << ")";
  }
  if (a.kind == testing::PaintKind::text) {
    EXPECT_NEAR(a.box.width(), b.box.width(), TEXT_WIDTH_TOLERANCE * b.box.width()) << where;
  }
}

TEST(ChartPainters, ImGuiAndTheRasterReceiveTheSameDrawing) {
  ui::use_window_fonts(testing::shared_window_fonts());
  const Day day;
  for (const ChartStyle style :
       {ChartStyle::south, ChartStyle::north, ChartStyle::east, ChartStyle::wheel}) {
    std::vector<PaintOp> on_imgui;
    HeadlessGui gui([&] {
      ui::ImGuiPainter painter(ImGui::GetForegroundDrawList());
      RecordingPainter recorder(&painter);
      draw_chart(recorder, RECT, day.inputs(style));
      on_imgui = std::move(recorder.ops);
    });
    gui.frame(2);

    PixelBuffer image(800, 640);
    RasterPainter raster(image, default_font_set());
    RecordingPainter on_raster(&raster);
    draw_chart(on_raster, RECT, day.inputs(style));

    ASSERT_EQ(on_imgui.size(), on_raster.ops.size()) << static_cast<int>(style);
    for (std::size_t i = 0; i < on_raster.ops.size(); ++i) {
      expect_same(on_imgui[i], on_raster.ops[i],
                  "style " + std::to_string(static_cast<int>(style)) + ", op " + std::to_string(i));
    }

    EXPECT_THAT(testing::overflowing_texts(on_imgui, RECT), ::testing::IsEmpty())
        << static_cast<int>(style);

    // Each text where the layout placed it (ImGui snaps a text's origin down
    // to whole points).
    const auto drawn = gui.drawn();
    for (const PaintOp& text : on_imgui) {
      if (text.kind != testing::PaintKind::text) continue;
      bool placed = false;
      for (const testing::TextRun& run : drawn.texts()) {
        placed |= run.text == text.text && std::fabs(run.min.x - text.box.left) < 1.0f &&
                  std::fabs(run.min.y - text.box.top) < 1.0f;
      }
      EXPECT_TRUE(placed) << text;
    }
  }
}

}  // namespace
}  // namespace orbilane
