// The atlas reader and the search on any bytes: the first line is the query,
// the rest the atlas text. Folding is stable (folding a folded text changes
// nothing) and leaves no space at either end or two in a row; a search
// returns distinct places within the limit, each holding the query's name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "atlas/atlas.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orbilane;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t line_end = std::min(input.find('\n'), input.size());
  const std::string_view query = input.substr(0, line_end);
  const std::string_view text = input.substr(std::min(line_end + 1, input.size()));

  const std::string folded = fold_for_search(query);
  FUZZ_CHECK(fold_for_search(folded) == folded);
  FUZZ_CHECK(folded.empty() || (folded.front() != ' ' && folded.back() != ' '));
  FUZZ_CHECK(folded.find("  ") == std::string::npos);

  const auto parsed = parse_atlas(text);
  if (const auto* problem = std::get_if<AtlasProblem>(&parsed)) {
    FUZZ_CHECK(problem->line > 0 && !problem->reason.empty());
    return 0;
  }
  const Atlas& atlas = std::get<Atlas>(parsed);
  FUZZ_CHECK(atlas.name_keys.size() == atlas.places.size());
  constexpr std::size_t limit = 5;
  auto found = search_atlas(atlas, query, limit);
  FUZZ_CHECK(found.size() <= limit);
  const std::string name = fold_for_search(query.substr(0, query.find(',')));
  for (const std::size_t index : found) {
    FUZZ_CHECK(index < atlas.places.size());
    FUZZ_CHECK(atlas.name_keys[index].find(name) != std::string::npos);
  }
  std::sort(found.begin(), found.end());
  FUZZ_CHECK(std::adjacent_find(found.begin(), found.end()) == found.end());
  return 0;
}
