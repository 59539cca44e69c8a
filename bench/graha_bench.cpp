// The position table is recomputed every frame while the positions tab is
// shown, so one table must stay in the tens of microseconds.
#include <benchmark/benchmark.h>

#include "astronomy/time_zone.h"
#include "astronomy/utc_date_time.h"
#include "panchang/graha_table.h"

namespace orbilane {
namespace {

void BM_ComputeGrahaTable_Today(benchmark::State& state) {
  const EngineConfig config;  // New York
  const UtcDateTime now = utc_at(CivilDate{2026, 3, 5}, 15, 30, 20);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        compute_graha_table(now.date, now.date, now, config, ClockFormat::hour12));
  }
}
BENCHMARK(BM_ComputeGrahaTable_Today);

// Another date resolves the present clock time in the zone first.
void BM_ComputeGrahaTable_OtherDate(benchmark::State& state) {
  const EngineConfig config;  // New York
  const UtcDateTime now = utc_at(CivilDate{2026, 3, 5}, 15, 30, 20);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        compute_graha_table(CivilDate{2026, 7, 1}, now.date, now, config, ClockFormat::hour24));
  }
}
BENCHMARK(BM_ComputeGrahaTable_OtherDate);

}  // namespace
}  // namespace orbilane
