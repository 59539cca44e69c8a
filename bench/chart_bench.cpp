// The chart's CPU work: laying it out and rasterising it into the pixel
// buffer, and encoding the PNG, which together are most of what --chart does
// after start-up; the whole process is timed by scripts/measure-image-modes.sh.
#include <benchmark/benchmark.h>

#include "chart/chart_image.h"
#include "icon/png.h"
#include "panchang/graha_table.h"
#include "panchang/panchang_day.h"
#include "platform/font_lookup.h"

namespace orbilane {
namespace {

struct ChartDay {
  EngineConfig config;  // New York
  UtcDateTime now = utc_at({2026, 3, 5}, 15, 0, 0);
  GrahaTable table =
      compute_graha_table({2026, 3, 5}, {2026, 3, 5}, now, config, ClockFormat::hour12);
  PanchangDay panchang = compute_panchang({2026, 3, 5}, config, ClockFormat::hour12);
};

void BM_RenderChartImage(benchmark::State& state) {
  const FontSet& fonts = default_font_set();  // loaded once, outside the timing
  const ChartDay day;
  const auto style = static_cast<ChartStyle>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        render_chart_image({style, day.table, day.panchang, "New York"}, fonts));
  }
}
BENCHMARK(BM_RenderChartImage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_EncodeChartPng(benchmark::State& state) {
  const ChartDay day;
  const PixelBuffer image = render_chart_image(
      {ChartStyle::north, day.table, day.panchang, "New York"}, default_font_set());
  for (auto _ : state) benchmark::DoNotOptimize(encode_png(image));
}
BENCHMARK(BM_EncodeChartPng)->Unit(benchmark::kMillisecond);

void BM_LoadFontSet(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(load_font_set(system_font_lookup()));
}
BENCHMARK(BM_LoadFontSet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orbilane
