// The folder for short-lived files.
#pragma once

#include <filesystem>

namespace orbilane {

// TMPDIR when it is set and not empty, otherwise the system's per-user
// temporary folder where there is one, otherwise "/tmp".
std::filesystem::path temporary_directory();

}  // namespace orbilane
