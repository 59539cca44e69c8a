// ImGui's CPU work for the window: one frame of a view built headless (no
// GPU, no display), and loading the window's fonts at start. The throwaway
// sample window stands in for the real views; add a view's own benchmark
// beside it with measure_frames.
#include <benchmark/benchmark.h>

#include "app/app_fixture.h"
#include "platform/font_lookup.h"
#include "support/headless_gui.h"
#include "support/sample_view.h"
#include "ui/details_window.h"
#include "ui/fonts.h"
#include "ui/view_style.h"

namespace orbilane::testing {
namespace {

// Frames of `gui`'s view once its layout has settled.
void measure_frames(benchmark::State& state, HeadlessGui& gui) {
  gui.frame(3);
  for (auto _ : state) gui.frame();
}

void BM_SampleWindowFrame(benchmark::State& state) {
  SampleView sample{shared_window_fonts()};
  HeadlessGui gui([&sample] { sample.draw(); });
  measure_frames(state, gui);
}
BENCHMARK(BM_SampleWindowFrame)->Unit(benchmark::kMicrosecond);

// The day page as it first opens: Panchang block and schedule with the
// running Hora unfolded, the clock standing still.
void BM_DayPageFrame(benchmark::State& state) {
  AppFixture fixture(at(2026, 3, 5, 15, 0));
  AppState app = fixture.make();
  ui::use_window_fonts(shared_window_fonts());
  HeadlessGui gui([&app] { ui::draw_details_window(app); });
  measure_frames(state, gui);
}
BENCHMARK(BM_DayPageFrame)->Unit(benchmark::kMicrosecond);

// The day page on the "Day Chart" tab in each style (the positions computed
// anew, as every frame does), and on the "Positions" tab.
void BM_DayChartFrame(benchmark::State& state) {
  AppFixture fixture(at(2026, 3, 5, 15, 0));
  AppState app = fixture.make();
  app.details_mode = DetailsMode::day_chart;
  app.chart_style = static_cast<ChartStyle>(state.range(0));
  ui::use_window_fonts(shared_window_fonts());
  HeadlessGui gui([&app] { ui::draw_details_window(app); });
  measure_frames(state, gui);
}
BENCHMARK(BM_DayChartFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_PositionsFrame(benchmark::State& state) {
  AppFixture fixture(at(2026, 3, 5, 15, 0));
  AppState app = fixture.make();
  app.details_mode = DetailsMode::positions;
  ui::use_window_fonts(shared_window_fonts());
  HeadlessGui gui([&app] { ui::draw_details_window(app); });
  measure_frames(state, gui);
}
BENCHMARK(BM_PositionsFrame)->Unit(benchmark::kMicrosecond);

// Reading the font files, rasterising every size of both families and
// packing the atlas: part of the time to the first frame.
void BM_LoadWindowFonts(benchmark::State& state) {
  for (auto _ : state) {
    ImFontAtlas atlas;
    auto loaded = load_window_fonts(atlas, system_font_lookup(), 1.0f);
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadWindowFonts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orbilane::testing
