// Writing a whole file so that nobody ever sees half of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "core/result.h"

namespace orbilane {

// Writes `bytes` to `target`:
// - a regular file (or a new one) is replaced whole: the bytes go to a new
//   file in the same folder, which is flushed and renamed over it, so readers
//   see the old content or the new, never a mix. An existing file keeps its
//   permissions (and, where allowed, its owner); one we may not write to is
//   refused, as a shell redirection would refuse it.
// - a symbolic link is followed: the file it points to is replaced, and the
//   link stays a link. As with the kernel's protected links, a link in a
//   sticky, world-writable folder (/tmp) is refused ("Permission denied")
//   unless it is ours or the folder owner's: another user could have planted
//   it there, pointing at a file of ours.
// - one of our open descriptors named by path (/dev/stdout, /proc/self/fd/N)
//   is written into where it stands: a pipe gets the bytes, a file opened for
//   appending gets them appended.
// - anything else that exists (a device, a FIFO) is written into directly,
//   never replaced.
// On failure `target` is left as it was, no temporary file remains, and the
// system's error text is the failure.
// With `mode`, a regular file written gets exactly that mode, whatever it had
// before: files of the user's alone (the settings) stay so.
Result<void> write_file_atomically(const std::filesystem::path& target,
                                   std::span<const std::uint8_t> bytes,
                                   std::optional<unsigned> mode = std::nullopt);

// Removes the temporary files of writes in `folder` that never finished
// (the writing process was killed): those whose process is gone. A write
// that runs at this moment keeps its file.
void remove_stale_temporary_files(const std::filesystem::path& folder);

// Readable and writable by the user alone.
inline constexpr unsigned PRIVATE_FILE_MODE = 0600;

}  // namespace orbilane
