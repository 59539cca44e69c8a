// The work of the print modes inside the process, without its start-up: the
// whole-process figures (hyperfine) are this plus loading the program.
#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>

#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"
#include "main/print_modes.h"

namespace orbilane {
namespace {

// Times one print mode, passed as a callable that takes the context alone; a mode with a further
// argument is wrapped in a lambda that fixes it. Settings and instant are built before the loop,
// so they stay outside the timing and are the same in each pass.
template <typename Mode>
void run_mode(benchmark::State& state, Mode mode) {
  const AppSettings settings;
  const auto now = to_time_point(utc_at(CivilDate{2026, 3, 5}, 15, 0, 0));
  for (auto _ : state) {
    // Fresh streams for each pass: shared ones would keep growing, and the str() below would copy
    // all earlier output too.
    std::ostringstream out;
    std::ostringstream err;
    benchmark::DoNotOptimize(mode(PrintContext{settings, now, out, err}));
    benchmark::DoNotOptimize(out.str().size());
  }
}

void BM_PrintDateMode(benchmark::State& state) {
  run_mode(state, [](const PrintContext& c) { return print_date_mode(c, {2026, 3, 5}); });
}
BENCHMARK(BM_PrintDateMode);

void BM_SocialPostMode(benchmark::State& state) {
  // Needs no lambda, since the context is its only argument.
  run_mode(state, social_post_mode);
}
BENCHMARK(BM_SocialPostMode);

void BM_PineScriptMode(benchmark::State& state) {
  // The empty optional means that no date is passed, unlike the fixed one in BM_PrintDateMode.
  run_mode(state, [](const PrintContext& c) { return pine_script_mode(c, std::nullopt); });
}
BENCHMARK(BM_PineScriptMode);

void BM_PrintPanchangMode(benchmark::State& state) {
  run_mode(state, [](const PrintContext& c) { return print_panchang_mode(c, std::nullopt); });
}
BENCHMARK(BM_PrintPanchangMode);

}  // namespace
}  // namespace orbilane
