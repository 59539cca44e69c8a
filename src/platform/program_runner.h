// Running other programs behind an interface, so tests can record what would
// run instead of running it. Every call takes separate argument words and
// never goes through a shell, so no argument can change what runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/result.h"

namespace orbilane {

struct ProcessOutput {
  // The exit status, or -1 when the program ended by a signal or was stopped
  // (at the time limit, or for printing too much).
  int exit_status = -1;
  // The program was still running at its time limit and was stopped (as it
  // is when the worker thread that waits for it is asked to stop: the
  // program is ending).
  bool timed_out = false;
  std::string standard_output;
  // The program printed more than the capture keeps (16 MiB); it was stopped
  // and its output cut there.
  bool overflowed = false;

  bool operator==(const ProcessOutput&) const = default;
};

// A program still running at its time limit gets SIGTERM, and SIGKILL this
// long after, for programs that ignore the polite request.
inline constexpr std::chrono::seconds GRACE_AFTER_TERMINATE{1};

// A wait for a program on a worker thread (platform/workers.h) ends early
// when the worker is asked to stop: the program is stopped as at a time
// limit, and reported as it would be then (-1).
class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;

  // Runs argv (argv[0] looked up on PATH when it holds no slash), waits, and
  // collects its standard output; standard error is discarded. A program
  // still running after `time_limit` is stopped (SIGTERM, then SIGKILL after
  // GRACE_AFTER_TERMINATE) and reported as timed out. A failure when it
  // cannot be started (of kind `missing` when there is no such program).
  virtual Result<ProcessOutput> run_capturing(
      const std::vector<std::string>& argv,
      std::optional<std::chrono::milliseconds> time_limit) = 0;
  Result<ProcessOutput> run_capturing(const std::vector<std::string>& argv) {
    return run_capturing(argv, std::nullopt);
  }

  // Runs argv and waits; it writes to our own standard output and error.
  // Its exit status (-1 when it ended by a signal), or a failure when it
  // cannot be started.
  virtual Result<int> run_waiting(const std::vector<std::string>& argv) = 0;

  // Starts argv in a session of its own without waiting for it; it is not
  // our child, so the system reaps it whenever it ends. A failure when it
  // cannot start.
  virtual Result<void> start_detached(const std::vector<std::string>& argv) = 0;

  // Runs argv with `input` on its standard input and waits until it exits.
  // Its standard output and error are discarded, so a program that leaves a
  // server behind to go on answering (as the clipboard tools do) is not
  // waited for. Its exit status (-1 when a signal ended it, or when it was
  // still running after `time_limit` and was stopped as run_capturing stops
  // one), or a failure when it cannot be started.
  virtual Result<int> run_with_input(const std::vector<std::string>& argv,
                                     std::span<const std::uint8_t> input,
                                     std::chrono::milliseconds time_limit) = 0;
};

// The programs of the running system.
ProgramRunner& system_program_runner();

}  // namespace orbilane
