// Only one copy of the status-bar application runs: a new copy terminates
// the older ones, then takes an exclusive lock on a file.
#pragma once

#include <filesystem>
#include <optional>

namespace orbilane {

struct SingleInstance {
  enum class Outcome { acquired, already_running };
  Outcome outcome = Outcome::acquired;
  // The locked descriptor, held open for the life of the process. Absent
  // when the lock file could not be opened (the program runs unguarded).
  std::optional<int> lock_fd;
};

inline constexpr const char* kProcessName = "orbilane";

SingleInstance acquire_single_instance(const std::filesystem::path& config_dir);

}  // namespace orbilane
