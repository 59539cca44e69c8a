// The city atlas: one search over the whole atlas (the location box searches
// at every keystroke, so this must stay far below a frame; the target is
// 2 ms), and reading and indexing the file, which the first search pays once.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "atlas/atlas.h"
#include "main/atlas_file.h"

namespace orbilane {
namespace {

const std::string ATLAS_FILE = std::string(ORBILANE_SOURCE_DIR) + "/assets/atlas/places.tsv";

const Atlas& carried_atlas() {
  static const Atlas atlas = [] {
    Result<Atlas> loaded = load_atlas_file(ATLAS_FILE);
    if (!loaded) throw std::runtime_error(loaded.failure().message);
    return std::move(loaded).value();
  }();
  return atlas;
}

// Queries of every shape: a prefix found at once among large places, a
// common fragment, a qualified name, and a query that matches nothing and so
// reads every name (the slowest).
void BM_SearchWholeAtlas(benchmark::State& state, std::string query, std::size_t limit) {
  const Atlas& atlas = carried_atlas();
  for (auto _ : state) benchmark::DoNotOptimize(search_atlas(atlas, query, limit));
  state.counters["places"] = static_cast<double>(atlas.places.size());
}
BENCHMARK_CAPTURE(BM_SearchWholeAtlas, pune, std::string("pune"), 12)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchWholeAtlas, sao_paulo, std::string("São Paulo"), 12)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchWholeAtlas, springfield_illinois, std::string("springfield, illinois"),
                  12)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchWholeAtlas, an, std::string("an"), 12)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchWholeAtlas, no_match, std::string("zzqx"), 12)
    ->Unit(benchmark::kMicrosecond);

void BM_LoadAtlasFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(load_atlas_file(ATLAS_FILE));
}
BENCHMARK(BM_LoadAtlasFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orbilane
