// Running other programs behind an interface, so tests can record what would
// run instead of running it. Every call takes separate argument words and
// never goes through a shell.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/process.h"

namespace orbilane {

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // Runs argv (argv[0] looked up on PATH when it holds no slash), waits, and
  // collects its standard output; standard error is discarded. An error text
  // when it cannot be started.
  virtual std::variant<ProcessOutput, std::string> run_capturing(
      const std::vector<std::string>& argv) = 0;
  // Runs argv and waits; it writes to our own standard output and error.
  // Its exit status (-1 when it ended by a signal), or an error text when it
  // cannot be started.
  virtual std::variant<int, std::string> run_waiting(const std::vector<std::string>& argv) = 0;
  // Starts argv without waiting for it. An error text when it cannot start.
  virtual std::optional<std::string> start_detached(const std::vector<std::string>& argv) = 0;
};

// The programs of the running system.
ProgramRunner& system_program_runner();

}  // namespace orbilane
