// The day page rebuilds the Panchang whenever the day data is recomputed, on
// the interface thread, so one day must stay well under a fifth of a
// millisecond.
#include <benchmark/benchmark.h>

#include "astronomy/time_zone.h"
#include "panchang/panchang_day.h"

namespace orbilane {
namespace {

void BM_ComputePanchang(benchmark::State& state) {
  const EngineConfig config;  // New York
  CivilDate date{2026, 3, 5};
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute_panchang(date, config, ClockFormat::hour12));
    // A new date each time, so no search meets the same angles twice.
    date = add_days(date, 1);
  }
}
BENCHMARK(BM_ComputePanchang);

// The searches alone, without writing the texts.
void BM_PanchangInstants(benchmark::State& state) {
  CivilDate date{2026, 3, 5};
  for (auto _ : state) {
    benchmark::DoNotOptimize(panchang_instants(date, 40.7128, -74.006));
    date = add_days(date, 1);
  }
}
BENCHMARK(BM_PanchangInstants);

// The same day from the Swiss Ephemeris (its files installed): every search
// step asks the library for the Sun and the Moon, and the moonrise is a
// search of its own. It must stay under 2 ms.
void BM_ComputePanchangPrecise(benchmark::State& state) {
  EngineConfig config;  // New York
  config.calculation = Calculation::precise;
  CivilDate date{2026, 3, 5};
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute_panchang(date, config, ClockFormat::hour12));
    date = add_days(date, 1);
  }
}
BENCHMARK(BM_ComputePanchangPrecise)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orbilane
