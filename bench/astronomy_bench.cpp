// The series the Panchang searches call hundreds of times per day, and the
// sunrise equation every schedule starts from.
#include <benchmark/benchmark.h>

#include "astronomy/sun_moon.h"
#include "astronomy/sun_times.h"
#include "astronomy/time_zone.h"

namespace orbilane {
namespace {

void BM_SiderealSunMoon(benchmark::State& state) {
  UtcDateTime instant{CivilDate{2026, 3, 5}, 36000, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(sidereal_sun_moon(instant));
    instant = add_seconds(instant, 61);
  }
}
BENCHMARK(BM_SiderealSunMoon);

void BM_SunTimes(benchmark::State& state) {
  CivilDate date{2026, 3, 5};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        sun_times(date, SunriseDefinition::upper_limb_refraction, 40.7128, -74.006, 0.0));
  }
}
BENCHMARK(BM_SunTimes);

void BM_ZoneOffsetAt(benchmark::State& state) {
  const ZoneId zone = ZoneId::from_name("America/New_York");
  UtcDateTime instant{CivilDate{2026, 3, 5}, 36000, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(zone.offset_at(instant));
    instant = add_seconds(instant, 3607);
  }
}
BENCHMARK(BM_ZoneOffsetAt);

}  // namespace
}  // namespace orbilane
