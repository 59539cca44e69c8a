// Only one copy of the status-bar application runs. The copy holding an
// exclusive lock on a file is the running application, and it keeps its
// process id in that file: a new copy ends that one process, then takes the
// lock. Print and watch modes never take the lock, so they are never ended.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/clock.h"
#include "platform/program_runner.h"

namespace orbilane {

struct SingleInstance {
  enum class Outcome { acquired, already_running };
  Outcome outcome = Outcome::acquired;
  // The locked descriptor, held open for the life of the process. Absent
  // when the lock file could not be opened (the program runs unguarded).
  std::optional<int> lock_fd;
};

inline constexpr const char* kProcessName = "orbilane";

// The process id of this user's running application: the holder of the
// lock, when it is one. Nothing when no copy runs. Takes no lock that a
// starting copy could mistake for a running one, beyond a moment's shared
// look.
std::optional<long> running_application(const std::filesystem::path& config_dir,
                                        ProgramRunner& programs);

// With the programs and the clock of the running system.
SingleInstance acquire_single_instance(const std::filesystem::path& config_dir);
SingleInstance acquire_single_instance(const std::filesystem::path& config_dir,
                                       ProgramRunner& programs, Clock& clock);

}  // namespace orbilane
