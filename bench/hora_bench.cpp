// Building a day's schedule and locating an instant in it: what the ticker
// does on every day change and every Sub-Hora boundary.
#include <benchmark/benchmark.h>

#include <sstream>

#include "hora/hora_day.h"
#include "main/print_modes.h"

namespace orbilane {
namespace {

EngineConfig default_config() {
  return engine_config(AppSettings{});
}

void BM_BuildHoraDay(benchmark::State& state) {
  EngineConfig config = default_config();
  config.sub_horas_per_hora = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(build_hora_day(CivilDate{2026, 3, 5}, config));
  }
}
BENCHMARK(BM_BuildHoraDay)->Arg(1)->Arg(6)->Arg(12);

void BM_FindHoraPosition(benchmark::State& state) {
  const HoraDay day = std::get<HoraDay>(build_hora_day(CivilDate{2026, 3, 5}, default_config()));
  UtcDateTime instant = day.sunrise;
  for (auto _ : state) {
    benchmark::DoNotOptimize(find_hora_position(day, instant));
    instant = add_seconds(instant, 997);
    if (instant > day.next_sunrise) instant = day.sunrise;
  }
}
BENCHMARK(BM_FindHoraPosition);

void BM_VedicDateOf(benchmark::State& state) {
  const EngineConfig config = default_config();
  const UtcDateTime instant{CivilDate{2026, 3, 5}, 36000, 0};
  for (auto _ : state) benchmark::DoNotOptimize(vedic_date_of(instant, config));
}
BENCHMARK(BM_VedicDateOf);

// The work of "--print-now" inside the process: settings to engine
// configuration, the Vedic date, the day, the position and the ticker text.
void BM_PrintNowMode(benchmark::State& state) {
  const AppSettings settings;
  const auto now = to_time_point(utc_at(CivilDate{2026, 3, 5}, 10, 0, 0));
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    benchmark::DoNotOptimize(print_now_mode(PrintContext{settings, now, out, err}));
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_PrintNowMode);

}  // namespace
}  // namespace orbilane
