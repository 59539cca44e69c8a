// Reading a small file that came from the user (the settings) whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace orbilane {

struct SmallFile {
  enum class Outcome {
    read,     // `bytes` holds the whole file
    missing,  // nothing at the path (a dangling link included)
    failed,   // something is there but cannot be read; `error` says why
  };
  Outcome outcome = Outcome::missing;
  std::string bytes;
  std::string error;
};

// Reads a regular file of at most `max_bytes`. Never blocks on a FIFO and
// never reads a device: anything but a regular file fails.
SmallFile read_small_file(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace orbilane
