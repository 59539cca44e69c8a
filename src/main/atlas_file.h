// Reading the city atlas the program carries.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "atlas/atlas.h"

namespace orbilane {

// The atlas installed beside the running program (or in the build tree), or
// a text that says why there is none to use.
std::variant<Atlas, std::string> load_atlas();

// The atlas of one file, or why it cannot be used.
std::variant<Atlas, std::string> load_atlas_file(const std::filesystem::path& path);

}  // namespace orbilane
