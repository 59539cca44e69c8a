// Writing a whole file so that nobody ever sees half of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace orbilane {

// Writes `bytes` to `target`:
// - a regular file (or a new one) is replaced whole: the bytes go to a new
//   file in the same folder, which is flushed and renamed over it, so readers
//   see the old content or the new, never a mix. An existing file keeps its
//   permissions (and, where allowed, its owner); one we may not write to is
//   refused, as a shell redirection would refuse it.
// - a symbolic link is followed: the file it points to is replaced, and the
//   link stays a link.
// - anything else that exists (a device, a FIFO) is written into directly,
//   never replaced.
// On failure `target` is left as it was, no temporary file remains, and the
// system's error text is returned.
std::optional<std::string> write_file_atomically(const std::filesystem::path& target,
                                                 std::span<const std::uint8_t> bytes);

}  // namespace orbilane
