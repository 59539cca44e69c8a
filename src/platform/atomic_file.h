// Writing a whole file so that nobody ever sees half of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace orbilane {

// Writes `bytes` to a new file in the target's folder, flushes it and renames
// it over `target`. On failure the temporary file is removed, `target` is left
// as it was, and the system's error text is returned.
std::optional<std::string> write_file_atomically(const std::filesystem::path& target,
                                                 std::span<const std::uint8_t> bytes);

}  // namespace orbilane
