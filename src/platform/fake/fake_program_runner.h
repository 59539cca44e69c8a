// A program runner for tests: records every call and answers from tables
// instead of starting anything.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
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
  // start with "No such file or directory", a failure of kind `missing`.
  std::map<std::string, Result<ProcessOutput>> capturing_answers;
  std::map<std::string, Result<int>> waiting_answers;
  std::map<std::string, Result<void>> detached_answers;
  std::map<std::string, Result<int>> input_answers;
  // Called with each call before it is answered.
  std::function<void(const Call&)> on_call;

  std::vector<Call> calls;

  using ProgramRunner::run_capturing;
  Result<ProcessOutput> run_capturing(const std::vector<std::string>& argv,
                                      std::optional<std::chrono::milliseconds> time_limit) override;
  Result<int> run_waiting(const std::vector<std::string>& argv) override;
  Result<void> start_detached(const std::vector<std::string>& argv) override;
  Result<int> run_with_input(const std::vector<std::string>& argv,
                             std::span<const std::uint8_t> input,
                             std::chrono::milliseconds time_limit) override;

 private:
  void record(Call call);
};

}  // namespace orbilane
