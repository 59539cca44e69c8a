// The single-instance guard with recorded programs and a fake clock: which
// process it ends (only the lock holder it finds named in the lock file),
// and when it waits for it.
#include "main/single_instance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "main/lock_holder.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_program_runner.h"
#include "support/cli_runner.h"

namespace orbilane {
namespace {

using ::testing::IsEmpty;
using testing::read_text_file;
using testing::TempDir;
using Call = FakeProgramRunner::Call;
using Kind = FakeProgramRunner::CallKind;
using Outcome = SingleInstance::Outcome;

const std::string kOwn = std::to_string(::getpid());
const std::vector<std::string> kPgrep{"pgrep", "-x", "orbilane", "-u", std::to_string(::getuid())};

// Another copy holding the lock, through a descriptor of its own (flock
// locks belong to the open file, so this conflicts even within one process).
using testing::LockHolder;

struct GuardCase {
  const char* name;
  // The lock file's content while another copy holds it; none when free.
  std::optional<std::string> holder;
  // pgrep's answer: its output, or the error of a pgrep that cannot start.
  std::variant<ProcessOutput, std::string> pgrep;
  bool holder_ends_when_asked;
  std::vector<Call> calls;
  Outcome outcome;
};

void PrintTo(const GuardCase& c, std::ostream* out) {
  *out << c.name;
}

ProcessOutput pgrep_found(std::string lines, int status = 0) {
  return {status, false, std::move(lines), false};
}

const Call kListed{Kind::capturing, kPgrep};
Call kill_call(const char* pid) {
  return {Kind::capturing, {"kill", pid}};
}

class SingleInstanceGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(SingleInstanceGuard, EndsOnlyTheRunningApplicationThatHoldsTheLock) {
  const GuardCase& c = GetParam();
  TempDir dir;
  std::optional<LockHolder> holder;
  if (c.holder) holder.emplace(dir.path(), *c.holder);
  FakeProgramRunner programs;
  programs.capturing_answers["pgrep"] = c.pgrep;
  programs.capturing_answers["kill"] = ProcessOutput{0, false, "", false};
  FakeClock clock;
  clock.on_sleep = [&](auto) {
    if (c.holder_ends_when_asked) holder->release();
  };

  const auto guard = acquire_single_instance(dir.path(), programs, clock);

  EXPECT_EQ(programs.calls, c.calls);
  const bool asked_to_end = c.calls.size() == 2;
  if (asked_to_end) {
    // The first wait; a holder that keeps the lock is waited for longer.
    ASSERT_FALSE(clock.sleeps.empty());
    EXPECT_EQ(clock.sleeps.front(), std::chrono::milliseconds(300));
  } else {
    EXPECT_THAT(clock.sleeps, IsEmpty());
  }
  EXPECT_EQ(guard.outcome, c.outcome);
  if (c.outcome == Outcome::acquired) {
    ASSERT_TRUE(guard.lock_fd.has_value());
    // The new holder names itself for the next copy.
    EXPECT_EQ(read_text_file(dir.path() / "orbilane.single_instance.lock"), kOwn + "\n");
    ::close(*guard.lock_fd);
  } else {
    EXPECT_FALSE(guard.lock_fd.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleInstanceGuard,
    ::testing::Values(
        // Nobody holds the lock: other processes named orbilane (print and
        // watch modes) are not even looked for.
        GuardCase{"FreeLock", std::nullopt, pgrep_found("123\n"), false, {}, Outcome::acquired},
        GuardCase{"HolderEnds",
                  " 123 \r\n",
                  pgrep_found("77\n123\n"),
                  true,
                  {kListed, kill_call("123")},
                  Outcome::acquired},
        GuardCase{"HolderIgnoresTheRequest",
                  "123\n",
                  pgrep_found("123\n"),
                  false,
                  {kListed, kill_call("123")},
                  Outcome::already_running},
        // An id that is not one of ours any more (reused by another
        // program) is never signalled.
        GuardCase{"RecordedIdNotOurs",
                  "123\n",
                  pgrep_found("77\n"),
                  true,
                  {kListed},
                  Outcome::already_running},
        GuardCase{"NoPgrep",
                  "123\n",
                  std::string("No such file or directory"),
                  true,
                  {kListed},
                  Outcome::already_running},
        GuardCase{"PgrepOutputNotUtf8",
                  "123\n",
                  pgrep_found("123\xff\n"),
                  true,
                  {kListed},
                  Outcome::already_running},
        // A holder that has not written its id yet, or an older copy that
        // never did.
        GuardCase{"NoRecordedId", "", pgrep_found("123\n"), true, {}, Outcome::already_running},
        GuardCase{"GarbledId", "12x\n", pgrep_found("12x\n"), true, {}, Outcome::already_running},
        GuardCase{"NegativeId", "-1\n", pgrep_found("-1\n"), true, {}, Outcome::already_running},
        // Never its own process, even when a stale file names it.
        GuardCase{"RecordedIdIsOwn",
                  kOwn + "\n",
                  pgrep_found(kOwn + "\n"),
                  true,
                  {},
                  Outcome::already_running}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SingleInstanceGuard, ReplacesTheIdOfAPreviousHolder) {
  TempDir dir;
  testing::write_text_file(dir.path() / "orbilane.single_instance.lock", "999999999\n");
  FakeProgramRunner programs;
  FakeClock clock;
  const auto guard = acquire_single_instance(dir.path(), programs, clock);
  ASSERT_TRUE(guard.lock_fd.has_value());
  EXPECT_EQ(read_text_file(dir.path() / "orbilane.single_instance.lock"), kOwn + "\n");
  EXPECT_THAT(programs.calls, IsEmpty());
  ::close(*guard.lock_fd);
}

// `--show` asks only a copy that holds the lock and is this user's program:
// a stale id in a free lock file may belong to anything by now.
TEST(RunningApplication, OnlyTheHolderOfTheLockListedAsTheProgram) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // written, free
    std::optional<std::string> held;  // written and held
    std::string listed;
    std::optional<long> expected;
  };
  for (const Case& c : {Case{"no lock file", {}, {}, "4242\n", {}},
                        Case{"a free lock with a stale id", "4242\n", {}, "4242\n", {}},
                        Case{"held, the holder listed", {}, "4242\n", "17\n4242\n", 4242},
                        Case{"held, the holder not listed", {}, "4242\n", "17\n", {}},
                        Case{"held, no id", {}, "", "4242\n", {}}}) {
    TempDir dir;
    if (c.file) testing::write_text_file(dir.path() / "orbilane.single_instance.lock", *c.file);
    std::optional<LockHolder> holder;
    if (c.held) holder.emplace(dir.path(), *c.held);
    FakeProgramRunner programs;
    programs.capturing_answers["pgrep"] = pgrep_found(c.listed);
    EXPECT_EQ(running_application(dir.path(), programs), c.expected) << c.name;
  }
}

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
    ASSERT_EQ(::write(older, "123\n", 4), 4);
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
