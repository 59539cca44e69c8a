// The status icon is redrawn at every Sub-Hora change and the share card on
// every copy; both should stay far below a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "astronomy/engine_config.h"
#include "export/share_card.h"
#include "hora/hora_day.h"
#include "hora/planet.h"
#include "icon/font_set.h"
#include "icon/status_icon.h"

namespace orbilane {
namespace {

constexpr const char* FULL_TICKER =
    "\u2609-6:12 To 7:15 ->SL: \u2609:6:22, \u263D:6:33, [\u2642\uFE0E:6:43], \u263F:6:54, "
    "\u2643:7:04, \u2640\uFE0E:7:15";
constexpr const char* COMPACT_TICKER =
    "\u2609 6:12\u20137:15 \u2502 \u26096:22 \u263D6:33 [\u2642\uFE0E6:43] \u263F6:54 "
    "\u26437:04 \u2640\uFE0E7:15";

void BM_RenderTickerImageFull(benchmark::State& state) {
  default_font_set();  // fonts load once per process, outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(render_ticker_image(FULL_TICKER));
}
BENCHMARK(BM_RenderTickerImageFull)->Unit(benchmark::kMicrosecond);

void BM_RenderTickerImageCompact(benchmark::State& state) {
  default_font_set();
  for (auto _ : state) benchmark::DoNotOptimize(render_ticker_image(COMPACT_TICKER));
}
BENCHMARK(BM_RenderTickerImageCompact)->Unit(benchmark::kMicrosecond);

void BM_PlanetIcon(benchmark::State& state) {
  default_font_set();
  for (auto _ : state) benchmark::DoNotOptimize(planet_icon(Planet::mars));
}
BENCHMARK(BM_PlanetIcon)->Unit(benchmark::kMicrosecond);

// The real schedule of a New York day, built once outside the timed loop.
HoraDay bench_day() {
  return std::get<HoraDay>(build_hora_day({2026, 3, 5}, engine_config(default_settings())));
}

// The argument is the length of the location name in bytes: the usual one,
// and one of 1 MiB, nearly all of which runs off the card. The two should
// cost the same.
void BM_RenderShareCard(benchmark::State& state) {
  default_font_set();
  const HoraDay day = bench_day();
  const PanchangDay panchang =
      compute_panchang(day.date, engine_config(default_settings()), ClockFormat::hour12);
  std::string name = "New York, NY";
  name.resize(static_cast<std::size_t>(state.range(0)), 'x');
  const ShareCardInputs inputs{day, panchang, add_minutes(day.sunrise, 200), name,
                               ClockFormat::hour12};
  for (auto _ : state) benchmark::DoNotOptimize(render_share_card(inputs));
}
BENCHMARK(BM_RenderShareCard)->Arg(12)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orbilane
