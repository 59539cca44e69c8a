// Only one copy of the status-bar application runs. The copy holding an
// exclusive lock on a file is the running application: a new copy ends that
// one process, then takes the lock. Print and watch modes never take the
// lock, so they are never ended.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/program_runner.h"

namespace orbilane {

struct SingleInstance {
  enum class Outcome {
    acquired,
    // Our own running application holds the lock and did not end.
    already_running,
    // Something else holds the lock: another program, or another user's.
    held_by_stranger,
  };
  Outcome outcome = Outcome::acquired;
  // The locked descriptor, held open for the life of the process. Absent
  // when no lock file could be opened (the program runs unguarded).
  std::optional<int> lock_fd;
  // What the user must be told on standard error: a stranger holding the
  // lock, or the usual guard being off.
  std::optional<std::string> notice;
};

inline constexpr const char* PROCESS_NAME = "orbilane";

// What the guard asks the kernel before it signals anyone.
struct LockProbes {
  // The process holding the lock on the file open at the descriptor.
  std::function<std::optional<long>(int)> holder;
  // Whether that process is this user's running window program.
  std::function<bool(long)> is_our_application;
};

// The process id of this user's running application: the holder of the
// lock, when it is this user's window program. Nothing when no copy runs.
// Takes no lock that a starting copy could mistake for a running one, beyond
// a moment's shared look.
std::optional<long> running_application(const std::filesystem::path& config_dir);
std::optional<long> running_application(const std::filesystem::path& config_dir,
                                        const LockProbes& probes);

// With the programs, the clock and the process table of the running system;
// the lock lives in `config_dir`, or in $XDG_RUNTIME_DIR when it cannot.
SingleInstance acquire_single_instance(const std::filesystem::path& config_dir);
SingleInstance acquire_single_instance(const std::filesystem::path& config_dir,
                                       ProgramRunner& programs, Clock& clock,
                                       const LockProbes& probes,
                                       const std::optional<std::filesystem::path>& fallback_dir);

}  // namespace orbilane
