// The single-instance guard with recorded programs and a fake clock: which
// copies it terminates, and when it waits for them.
#include "main/single_instance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <ostream>

#include <chrono>
#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_program_runner.h"
#include "support/cli_runner.h"

namespace orbilane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TempDir;
using Call = FakeProgramRunner::Call;
using Kind = FakeProgramRunner::CallKind;

struct GuardCase {
  const char* name;
  // pgrep's answer: its output, or the error of a pgrep that cannot start.
  std::variant<ProcessOutput, std::string> pgrep;
  std::vector<std::string> killed;
};

void PrintTo(const GuardCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string kOwn = std::to_string(::getpid());

class SingleInstanceGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(SingleInstanceGuard, TerminatesTheOtherCopiesThenWaitsForThem) {
  TempDir dir;
  FakeProgramRunner programs;
  programs.capturing_answers["pgrep"] = GetParam().pgrep;
  programs.capturing_answers["kill"] = ProcessOutput{0, false, "", false};
  FakeClock clock;
  const auto guard = acquire_single_instance(dir.path(), programs, clock);

  std::vector<Call> expected{
      {Kind::capturing, {"pgrep", "-x", "orbilane", "-u", std::to_string(::getuid())}}};
  for (const auto& pid : GetParam().killed) expected.push_back({Kind::capturing, {"kill", pid}});
  EXPECT_EQ(programs.calls, expected);
  if (GetParam().killed.empty()) {
    EXPECT_THAT(clock.sleeps, IsEmpty());
  } else {
    EXPECT_THAT(clock.sleeps, ElementsAre(std::chrono::milliseconds(300)));
  }
  EXPECT_EQ(guard.outcome, SingleInstance::Outcome::acquired);
  ASSERT_TRUE(guard.lock_fd.has_value());
  ::close(*guard.lock_fd);
}

ProcessOutput pgrep_found(std::string lines, int status = 0) {
  return {status, false, std::move(lines), false};
}

INSTANTIATE_TEST_SUITE_P(Cases, SingleInstanceGuard,
                         ::testing::Values(
                             // Lines are trimmed, carriage returns and empty lines dropped, and
                             // our own id never terminated.
                             GuardCase{"OthersButNotItself",
                                       pgrep_found(" 123 \r\n\n" + kOwn + "\n456\n"),
                                       {"123", "456"}},
                             GuardCase{"OnlyItself", pgrep_found(kOwn + "\n"), {}},
                             GuardCase{"Nobody", pgrep_found("", 1), {}},
                             GuardCase{"NoPgrep", std::string("No such file or directory"), {}},
                             GuardCase{"OutputNotUtf8", pgrep_found("12\xff\n"), {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orbilane
