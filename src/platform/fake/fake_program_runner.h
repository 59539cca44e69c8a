// A program runner for tests: records every call and answers from tables
// instead of starting anything.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/program_runner.h"

namespace orbilane {

class FakeProgramRunner final : public ProgramRunner {
 public:
  enum class CallKind { capturing, waiting, detached, with_input };
  struct Call {
    CallKind kind;
    std::vector<std::string> argv;
    std::optional<std::chrono::milliseconds> time_limit = std::nullopt;
    // What a with_input call was given on standard input.
    std::vector<std::uint8_t> input = {};
    bool operator==(const Call&) const = default;
  };

  // Answers by program (argv[0]). A program missing from its table fails to
  // start with "No such file or directory".
  std::map<std::string, std::variant<ProcessOutput, std::string>> capturing_answers;
  std::map<std::string, std::variant<int, std::string>> waiting_answers;
  std::map<std::string, std::optional<std::string>> detached_answers;
  std::map<std::string, std::variant<int, std::string>> input_answers;
  // Called with each call before it is answered.
  std::function<void(const Call&)> on_call;

  std::vector<Call> calls;

  using ProgramRunner::run_capturing;
  std::variant<ProcessOutput, std::string> run_capturing(
      const std::vector<std::string>& argv,
      std::optional<std::chrono::milliseconds> time_limit) override;
  std::variant<int, std::string> run_waiting(const std::vector<std::string>& argv) override;
  std::optional<std::string> start_detached(const std::vector<std::string>& argv) override;
  std::variant<int, std::string> run_with_input(const std::vector<std::string>& argv,
                                                std::span<const std::uint8_t> input,
                                                std::chrono::milliseconds time_limit) override;

 private:
  void record(Call call);
};

}  // namespace orbilane
