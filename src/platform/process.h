// Starting other programs: always with separate argument words, never
// through a shell, so no argument can change what runs.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orbilane {

struct ProcessOutput {
  // The exit status, or -1 when the program ended by a signal or was stopped
  // at the time limit.
  int exit_status = -1;
  bool timed_out = false;
  std::string standard_output;
  // The program printed more than the capture keeps (16 MiB); it was stopped
  // and its output cut there.
  bool overflowed = false;
};

// Runs argv[0] (looked up on PATH when it holds no slash) with argv as its
// arguments, waits for it and collects its standard output; standard error
// is discarded. With a time limit the program is killed when it runs longer,
// and so is a program that prints more than 16 MiB.
// Returns an error text when the program cannot be started.
std::variant<ProcessOutput, std::string> run_capturing(
    const std::vector<std::string>& argv,
    std::optional<std::chrono::milliseconds> time_limit = std::nullopt);

// Starts argv without waiting for it; the child is not reaped by us (it is
// re-parented to init when we exit). Returns an error text when it cannot
// be started.
std::optional<std::string> spawn_detached(const std::vector<std::string>& argv);

}  // namespace orbilane
