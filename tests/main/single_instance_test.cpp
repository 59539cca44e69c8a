// The single-instance guard with recorded programs and a fake clock: which
// copies it terminates, and when it waits for them.
#include "main/single_instance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <ostream>

#include <chrono>
#include <string>
#include <utility>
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

// A terminated copy that is slow to end keeps the lock past the first wait.
// The new copy waits for it rather than leaving no copy running; a copy that
// never lets go still wins, and the new one ends.
TEST(SingleInstanceGuard, WaitsForASlowCopyButNotForOneThatIgnoresTheEnd) {
  struct Case {
    const char* name;
    int release_after_sleeps;  // 0: never
    SingleInstance::Outcome outcome;
    std::chrono::nanoseconds waited;
  };
  for (const Case& c :
       {Case{"Slow", 4, SingleInstance::Outcome::acquired, std::chrono::milliseconds(600)},
        Case{"Ignoring", 0, SingleInstance::Outcome::already_running,
             std::chrono::milliseconds(3000)}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto path = dir.path() / "orbilane.single_instance.lock";
    int older = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(older, 0);
    ASSERT_EQ(::flock(older, LOCK_EX | LOCK_NB), 0);
    FakeProgramRunner programs;
    programs.capturing_answers["pgrep"] = pgrep_found("123\n");
    programs.capturing_answers["kill"] = ProcessOutput{0, false, "", false};
    FakeClock clock;
    clock.on_sleep = [&](std::chrono::nanoseconds) {
      if (static_cast<int>(clock.sleeps.size()) == c.release_after_sleeps) {
        ::close(std::exchange(older, -1));
      }
    };
    const auto guard = acquire_single_instance(dir.path(), programs, clock);
    EXPECT_EQ(guard.outcome, c.outcome);
    std::chrono::nanoseconds waited{0};
    for (const auto pause : clock.sleeps) waited += pause;
    EXPECT_EQ(waited, c.waited);
    if (guard.lock_fd) ::close(*guard.lock_fd);
    if (older >= 0) ::close(older);
  }
}

}  // namespace
}  // namespace orbilane
