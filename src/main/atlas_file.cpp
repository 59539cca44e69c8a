/*
 * Finds the city atlas file and turns it into an Atlas, or into a Failure whose message names the
 * path that was tried. load_atlas works out the candidate paths from the running executable and
 * hands one to load_atlas_file, which reads the bytes under a size limit and then parses them.
 */
#include "main/atlas_file.h"

#include <fmt/format.h>

#include "platform/program_layout.h"
#include "platform/small_file.h"
#include "platform/this_process.h"

namespace orbilane {
namespace {

// The atlas is under 2 MB; anything far larger is not it.
constexpr std::size_t MAX_ATLAS_BYTES = 32u * 1024 * 1024;

}  // namespace

Result<Atlas> load_atlas_file(const std::filesystem::path& path) {
  const SmallFile file = read_small_file(path, MAX_ATLAS_BYTES);
  switch (file.outcome) {
    case SmallFile::Outcome::missing:
      return Failure{fmt::format("the city atlas {} is missing", path.string()),
                     FailureKind::missing};
    case SmallFile::Outcome::failed:
      return Failure{fmt::format("cannot read the city atlas {}: {}", path.string(), file.error)};
    case SmallFile::Outcome::read:
      break;
  }
  auto parsed = parse_atlas(file.bytes);
  if (auto* problem = std::get_if<AtlasProblem>(&parsed)) {
    return Failure{fmt::format("the city atlas {} is damaged (line {}: {})", path.string(),
                               problem->line, problem->reason),
                   FailureKind::damaged};
  }
  return std::move(std::get<Atlas>(parsed));
}

Result<Atlas> load_atlas() {
  const auto running = running_executable_path();
  if (!running) {
    return Failure{"cannot find the city atlas: " + running.failure().message,
                   running.failure().kind};
  }
  const auto candidates = atlas_file_candidates(*running);
  for (const auto& candidate : candidates) {
    // With an error code, exists() reports false instead of throwing, so a candidate that cannot
    // be examined is passed over.
    std::error_code ec;
    if (std::filesystem::exists(candidate, ec)) return load_atlas_file(candidate);
  }
  // When no candidate exists the first one is loaded anyway, so the caller gets the usual failure
  // text with a concrete path. This needs a non-empty candidate list.
  return load_atlas_file(candidates.front());
}

}  // namespace orbilane
