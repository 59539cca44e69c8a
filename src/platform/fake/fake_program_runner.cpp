/*
 * The run methods share one path: record the call, let `on_call` see it, then look the program up
 * in the table for that kind of call. Because the lookup comes last, `on_call` can still set the
 * answer to the very call it is shown. Time limits are only recorded, never waited for.
 */
#include "platform/fake/fake_program_runner.h"

#include <utility>

namespace orbilane {
namespace {

Failure not_found() {
  return Failure{"No such file or directory", FailureKind::missing};
}

template <class Answers>
typename Answers::mapped_type answer_for(const Answers& answers,
                                         const std::vector<std::string>& argv,
                                         typename Answers::mapped_type missing) {
  // `front()` is undefined on an empty vector, so an empty command line is answered like an
  // unknown program.
  if (argv.empty()) return missing;
  const auto found = answers.find(argv.front());
  return found == answers.end() ? missing : found->second;
}

}  // namespace

void FakeProgramRunner::record(Call call) {
  calls.push_back(std::move(call));
  if (on_call) on_call(calls.back());
}

Result<ProcessOutput> FakeProgramRunner::run_capturing(
    const std::vector<std::string>& argv, std::optional<std::chrono::milliseconds> time_limit) {
  record({CallKind::capturing, argv, time_limit});
  return answer_for(capturing_answers, argv, not_found());
}

Result<int> FakeProgramRunner::run_waiting(const std::vector<std::string>& argv) {
  record({CallKind::waiting, argv, std::nullopt});
  return answer_for(waiting_answers, argv, not_found());
}

Result<void> FakeProgramRunner::start_detached(const std::vector<std::string>& argv) {
  record({CallKind::detached, argv, std::nullopt});
  return answer_for(detached_answers, argv, not_found());
}

Result<int> FakeProgramRunner::run_with_input(const std::vector<std::string>& argv,
                                              std::span<const std::uint8_t> input,
                                              std::chrono::milliseconds time_limit) {
  // Copies the bytes, since the span only borrows them and the recorded call outlives this one.
  record({CallKind::with_input, argv, time_limit, {input.begin(), input.end()}});
  return answer_for(input_answers, argv, not_found());
}

}  // namespace orbilane
