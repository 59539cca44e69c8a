// Reading the city atlas the program carries.
#pragma once

#include <filesystem>

#include "atlas/atlas.h"
#include "core/result.h"

namespace orbilane {

// The atlas installed beside the running program (or in the build tree), or
// why there is none to use.
Result<Atlas> load_atlas();

// The atlas of one file, or why it cannot be used: a failure of kind
// `missing` when there is no such file, `damaged` when a line is not a place.
Result<Atlas> load_atlas_file(const std::filesystem::path& path);

}  // namespace orbilane
