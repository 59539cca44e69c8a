// The single-instance guard with recorded programs and a fake clock: which
// process it ends (only the lock holder it finds named in the lock file),
// and when it waits for it.
#include "main/single_instance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
#include "platform/process_probe.h"
#include "support/cli_runner.h"

namespace orbilane {
namespace {

using ::testing::IsEmpty;
using testing::read_text_file;
using testing::TempDir;
using Call = FakeProgramRunner::Call;
using Kind = FakeProgramRunner::CallKind;
using Outcome = SingleInstance::Outcome;

const long OWN = ::getpid();

// Another copy holding the lock, through a descriptor of its own (flock
// locks belong to the open file, so this conflicts even within one process).
using testing::LockHolder;

struct GuardCase {
  const char* name;
  // The lock file's content while something else holds it; none when free.
  std::optional<std::string> content;
  // Who the kernel says holds the lock, and whether it is our application.
  std::optional<long> holder;
  bool holder_is_ours;
  bool holder_ends_when_asked;
  std::vector<Call> calls;
  Outcome outcome;
};

void PrintTo(const GuardCase& c, std::ostream* out) {
  *out << c.name;
}

// Process 123, our application, holds the lock.
const LockProbes OUR_HOLDER{[](int) { return std::optional<long>(123); },
                            [](long) { return true; }};

Call kill_call(const char* pid) {
  return {Kind::capturing, {"kill", pid}};
}

// The kernel's answers, as the case says; every question is counted.
struct ProbeRecord {
  std::vector<long> asked_about;
  LockProbes probes(const GuardCase& c) {
    return {[&c](int) { return c.holder; },
            [this, &c](long pid) {
              asked_about.push_back(pid);
              return c.holder_is_ours;
            }};
  }
};

class SingleInstanceGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(SingleInstanceGuard, EndsOnlyTheRunningApplicationThatHoldsTheLock) {
  const GuardCase& c = GetParam();
  TempDir dir;
  std::optional<LockHolder> holder;
  if (c.content) holder.emplace(dir.path(), *c.content);
  FakeProgramRunner programs;
  programs.capturing_answers.insert_or_assign("kill", ProcessOutput{0, false, "", false});
  FakeClock clock;
  clock.on_sleep = [&](auto) {
    if (c.holder_ends_when_asked) holder->release();
  };
  ProbeRecord record;

  const auto guard = acquire_single_instance(dir.path(), programs, clock, record.probes(c), {});

  EXPECT_EQ(programs.calls, c.calls);
  const bool asked_to_end = !c.calls.empty();
  if (asked_to_end) {
    // The first wait; a holder that keeps the lock is waited for longer.
    ASSERT_FALSE(clock.sleeps.empty());
    EXPECT_EQ(clock.sleeps.front(), std::chrono::milliseconds(300));
  } else {
    EXPECT_THAT(clock.sleeps, IsEmpty());
  }
  EXPECT_EQ(guard.outcome, c.outcome);
  EXPECT_EQ(guard.notice.has_value(), c.outcome == Outcome::held_by_stranger);
  if (c.outcome == Outcome::acquired) {
    ASSERT_TRUE(guard.lock_fd.has_value());
    // The new holder names itself for people looking at the file.
    EXPECT_EQ(read_text_file(dir.path() / "orbilane.single_instance.lock"),
              std::to_string(OWN) + "\n");
    ::close(*guard.lock_fd);
  } else {
    EXPECT_FALSE(guard.lock_fd.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleInstanceGuard,
    ::testing::Values(
        // Nobody holds the lock: nobody is looked at.
        GuardCase{"FreeLock", std::nullopt, 123, true, false, {}, Outcome::acquired},
        GuardCase{"HolderEnds", "123\n", 123, true, true, {kill_call("123")}, Outcome::acquired},
        GuardCase{"HolderIgnoresTheRequest",
                  "123\n",
                  123,
                  true,
                  false,
                  {kill_call("123")},
                  Outcome::already_running},
        // The id in the file is never what is signalled: the kernel's holder
        // is, here a copy that never wrote its id.
        GuardCase{
            "FileNamesSomeoneElse", "77\n", 123, true, true, {kill_call("123")}, Outcome::acquired},
        // Another program, or another user's process, holding the lock (or
        // a /proc that cannot tell) is never signalled and stops the start
        // with a message.
        GuardCase{"HolderIsNotOurs", "123\n", 123, false, true, {}, Outcome::held_by_stranger},
        GuardCase{
            "HolderUnknown", "123\n", std::nullopt, true, true, {}, Outcome::held_by_stranger},
        // Never its own process.
        GuardCase{"HolderIsThisProcess", "", OWN, true, true, {}, Outcome::already_running}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SingleInstanceGuard, TheKernelNamesTheHolderAndOnlyOurProgramCounts) {
  TempDir dir;
  LockHolder holder(dir.path(), "1\n");
  const int fd = ::open((dir.path() / "orbilane.single_instance.lock").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(flock_holder(fd), OWN);
  EXPECT_TRUE(runs_this_program_of_this_user(OWN));
  // The id written in the file (init) runs another program.
  EXPECT_FALSE(runs_this_program_of_this_user(1));
  holder.release();
  EXPECT_EQ(flock_holder(fd), std::nullopt);
  ::close(fd);
}

TEST(SingleInstanceGuard, TheLockIsPrivateAndFallsBackToTheRuntimeFolder) {
  TempDir dir;
  FakeProgramRunner programs;
  FakeClock clock;
  const LockProbes probes{[](int) { return std::nullopt; }, [](long) { return false; }};
  auto guard = acquire_single_instance(dir.path(), programs, clock, probes, {});
  ASSERT_TRUE(guard.lock_fd);
  struct stat info {};
  ASSERT_EQ(::stat((dir.path() / "orbilane.single_instance.lock").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(guard.notice);
  ::close(*guard.lock_fd);

  // A file where the configuration folder should be.
  const auto blocked = dir.path() / "blocked";
  testing::write_text_file(blocked, "");
  const auto runtime = dir.path() / "runtime";
  std::filesystem::create_directories(runtime);
  guard = acquire_single_instance(blocked, programs, clock, probes, runtime);
  ASSERT_TRUE(guard.lock_fd);
  EXPECT_EQ(guard.outcome, Outcome::acquired);
  ASSERT_TRUE(guard.notice);
  EXPECT_NE(guard.notice->find("the usual guard is off"), std::string::npos) << *guard.notice;
  EXPECT_TRUE(std::filesystem::exists(runtime / "orbilane.single_instance.lock"));
  ::close(*guard.lock_fd);
}

TEST(SingleInstanceGuard, ReplacesTheIdOfAPreviousHolder) {
  TempDir dir;
  testing::write_text_file(dir.path() / "orbilane.single_instance.lock", "999999999\n");
  FakeProgramRunner programs;
  FakeClock clock;
  const auto guard = acquire_single_instance(dir.path(), programs, clock, OUR_HOLDER, {});
  ASSERT_TRUE(guard.lock_fd.has_value());
  EXPECT_EQ(read_text_file(dir.path() / "orbilane.single_instance.lock"),
            std::to_string(OWN) + "\n");
  EXPECT_THAT(programs.calls, IsEmpty());
  ::close(*guard.lock_fd);
}

// `--show` asks only a copy that holds the lock and that the kernel names
// as this user's window program: a stale id in a free lock file may belong
// to anything by now.
TEST(RunningApplication, OnlyTheHolderOfTheLockThatIsOurProgram) {
  struct Case {
    const char* name;
    bool file;  // a lock file exists
    bool held;  // and someone holds it
    bool ours;  // the holder is our window program
    std::optional<long> expected;
  };
  for (const Case& c :
       {Case{"no lock file", false, false, true, {}}, Case{"a free lock", true, false, true, {}},
        Case{"held by our program", true, true, true, 4242},
        Case{"held by something else", true, true, false, {}}}) {
    TempDir dir;
    if (c.file) testing::write_text_file(dir.path() / "orbilane.single_instance.lock", "4242\n");
    std::optional<LockHolder> holder;
    if (c.held) holder.emplace(dir.path(), "4242\n");
    const LockProbes probes{[](int) { return std::optional<long>(4242); },
                            [&](long) { return c.ours; }};
    EXPECT_EQ(running_application(dir.path(), probes), c.expected) << c.name;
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
    programs.capturing_answers.insert_or_assign("kill", ProcessOutput{0, false, "", false});
    FakeClock clock;
    clock.on_sleep = [&](std::chrono::nanoseconds) {
      if (static_cast<int>(clock.sleeps.size()) == c.release_after_sleeps) {
        ::close(std::exchange(older, -1));
      }
    };
    const auto guard = acquire_single_instance(dir.path(), programs, clock, OUR_HOLDER, {});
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
