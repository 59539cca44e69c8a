// The system's program runner, against real programs.
#include "platform/program_runner.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ostream>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/workers.h"
#include "support/cli_runner.h"
#include "support/results.h"

namespace orbilane {
namespace {

using std::chrono::milliseconds;

ProcessOutput run(const std::vector<std::string>& argv,
                  std::optional<milliseconds> time_limit = std::nullopt) {
  auto result = system_program_runner().run_capturing(argv, time_limit);
  EXPECT_TRUE(result) << argv.front();
  return result ? *result : ProcessOutput{};
}

TEST(RunCapturing, CollectsOutputAndStatus) {
  const auto output = run({"sh", "-c", "printf 'a b\\n'; echo oops >&2; exit 3"});
  EXPECT_EQ(output.standard_output, "a b\n");  // standard error is not mixed in
  EXPECT_EQ(output.exit_status, 3);
  EXPECT_FALSE(output.timed_out);
}

TEST(RunCapturing, ArgumentsAreWordsNotShellText) {
  EXPECT_EQ(run({"printf", "%s|", "$(touch /tmp/never)", "a b", "'q'"}).standard_output,
            "$(touch /tmp/never)|a b|'q'|");
}

TEST(RunCapturing, MissingProgramIsAFailureOfItsOwnKind) {
  EXPECT_EQ(system_program_runner().run_capturing({"/nonexistent/program"}),
            (Failure{"No such file or directory", FailureKind::missing}));
  EXPECT_EQ(system_program_runner().run_capturing({}), Failure{"no program given"});
}

TEST(RunCapturing, StopsAFloodAtTheCap) {
  const auto flood = run({"head", "-c", "40000000", "/dev/zero"});
  EXPECT_TRUE(flood.overflowed);
  EXPECT_EQ(flood.exit_status, -1);
  EXPECT_EQ(flood.standard_output.size(), 16u * 1024 * 1024);
}

// Time limits, measured on the monotonic clock. A program that must run to
// its end gets a limit it cannot reach on a loaded machine, so that ending
// it early would show as a time-out; one that must be stopped gets a short
// limit and would run for half a minute if it were not.
struct TimeLimitCase {
  const char* name;
  std::string script;
  milliseconds time_limit;
  bool times_out;
  // The least time the run can take: the limit, plus the grace before
  // SIGKILL where SIGTERM is ignored.
  milliseconds at_least;
};

void PrintTo(const TimeLimitCase& c, std::ostream* out) {
  *out << c.name;
}

// Far below the half minute the stopped programs would run on their own,
// far above what stopping them takes on a loaded machine.
constexpr milliseconds STOPPED_WELL_BEFORE_ITS_END{10000};
constexpr milliseconds OUT_OF_REACH{20000};

class RunCapturingTimeLimit : public ::testing::TestWithParam<TimeLimitCase> {};

TEST_P(RunCapturingTimeLimit, StopsOnlyWhatRunsTooLong) {
  const auto& c = GetParam();
  auto& clock = system_clock_source();
  const auto start = clock.monotonic_now();
  const auto output = run({"sh", "-c", c.script}, c.time_limit);
  const auto took = clock.monotonic_now() - start;
  EXPECT_EQ(output.timed_out, c.times_out);
  EXPECT_GE(took, c.at_least);
  EXPECT_LT(took, STOPPED_WELL_BEFORE_ITS_END);
  if (c.times_out) {
    EXPECT_EQ(output.exit_status, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunCapturingTimeLimit,
    ::testing::Values(
        TimeLimitCase{"QuickProgram", "echo done", OUT_OF_REACH, false, milliseconds(0)},
        // SIGTERM ends it at the limit.
        TimeLimitCase{"SlowProgram", "exec sleep 30", milliseconds(300), true, milliseconds(300)},
        // SIGTERM is ignored: SIGKILL one second later.
        TimeLimitCase{"IgnoresTerminate", "trap '' TERM; sleep 30 & wait; sleep 30",
                      milliseconds(300), true, milliseconds(1300)},
        // Closing its output early does not let it escape the limit.
        TimeLimitCase{"ClosesItsOutput", "exec >&-; exec sleep 30", milliseconds(300), true,
                      milliseconds(300)},
        // It has ended; a child it left behind holding the pipe is not waited
        // for (waiting would reach the limit). The child's standard error is
        // not the test's, so the test's own output ends with the test.
        TimeLimitCase{"LeavesAChildHoldingThePipe", "sleep 30 2>/dev/null & echo parent",
                      OUT_OF_REACH, false, milliseconds(0)}),
    [](const auto& info) { return std::string(info.param.name); });

// A player stopped at its time limit takes what it started in the background
// with it.
TEST(RunCapturing, AStoppedProgramsBackgroundChildrenEndToo) {
  const auto output = run({"sh", "-c", "sleep 30 & echo $!; exec sleep 30"}, milliseconds(300));
  EXPECT_TRUE(output.timed_out);
  const std::string pid = output.standard_output.substr(0, output.standard_output.find('\n'));
  ASSERT_FALSE(pid.empty());
  // The kill is delivered at once, the end follows: wait for the end itself
  // (a process descriptor turns readable when the process ends), long
  // enough for a loaded machine, far short of the child's 30 s.
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, std::stoi(pid), 0));
  if (pidfd < 0) {
    EXPECT_EQ(errno, ESRCH) << "gone already";
    return;
  }
  pollfd ended{pidfd, POLLIN, 0};
  EXPECT_EQ(::poll(&ended, 1, 10000), 1) << "the background child still runs";
  ::close(pidfd);
}

TEST(RunCapturing, KeepsWhatAProgramPrintedJustBeforeItEnded) {
  const auto output = run({"sh", "-c", "sleep 0.05; printf last"}, OUT_OF_REACH);
  EXPECT_EQ(output.standard_output, "last");
  EXPECT_EQ(output.exit_status, 0);
}

TEST(RunWaiting, ReportsTheExitStatus) {
  using WaitResult = Result<int>;
  auto& programs = system_program_runner();
  EXPECT_EQ(programs.run_waiting({"sh", "-c", "exit 0"}), WaitResult(0));
  EXPECT_EQ(programs.run_waiting({"sh", "-c", "exit 28"}), WaitResult(28));
  EXPECT_EQ(programs.run_waiting({"sh", "-c", "kill -9 $$"}), WaitResult(-1));
  EXPECT_EQ(programs.run_waiting({"no-such-program-here"}),
            WaitResult(Failure{"No such file or directory", FailureKind::missing}));
  EXPECT_EQ(programs.run_waiting({}), WaitResult(Failure{"no program given"}));
}

// A program that would run for minutes ends with its worker. The stop is
// asked for before or after the program starts, as it happens; either way it
// is stopped as at a time limit, never reported as having run to its end.
TEST(ProgramOnAWorker, EndsWhenTheWorkerIsStopped) {
  auto& programs = system_program_runner();
  std::optional<Result<ProcessOutput>> captured;
  std::optional<Result<int>> waited;
  std::optional<Result<int>> fed;
  Workers workers;
  ASSERT_EQ(workers.start("capturing",
                          [&](std::stop_token) {
                            captured = programs.run_capturing({"sleep", "300"}, std::nullopt);
                          }),
            testing::SUCCEEDED);
  ASSERT_EQ(workers.start("waiting",
                          [&](std::stop_token) {
                            waited = programs.run_waiting({"sleep", "300"});
                          }),
            testing::SUCCEEDED);
  ASSERT_EQ(
      workers.start("fed",
                    [&](std::stop_token) {
                      fed = programs.run_with_input({"sleep", "300"}, {}, std::chrono::minutes(10));
                    }),
      testing::SUCCEEDED);
  workers.stop_all();
  ASSERT_TRUE(captured && *captured);
  EXPECT_TRUE((*captured)->timed_out);
  EXPECT_EQ((*captured)->exit_status, -1);
  ASSERT_TRUE(waited && fed);
  EXPECT_EQ(*waited, Result<int>(-1));
  EXPECT_EQ(*fed, Result<int>(-1));
}

// A detached program is not our child: it is the system's to reap, so no
// zombie of it stays with us, and nothing of ours waits for it.
TEST(StartDetached, StartsAProgramThatIsNotOurChild) {
  testing::TempDir dir;
  const auto parent_file = dir.path() / "parent";
  auto& programs = system_program_runner();
  ASSERT_EQ(programs.start_detached({"sh", "-c", "echo $PPID > \"$0.part\"; mv \"$0.part\" \"$0\"",
                                     parent_file.string()}),
            testing::SUCCEEDED);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(parent_file) && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(milliseconds(5));
  }
  const std::string parent = testing::read_text_file(parent_file);
  ASSERT_FALSE(parent.empty());
  EXPECT_NE(std::stol(parent), static_cast<long>(::getpid()));

  EXPECT_EQ(programs.start_detached({"no-such-program-here"}),
            Result<void>(Failure{"No such file or directory", FailureKind::missing}));
  EXPECT_EQ(programs.start_detached({}), Result<void>(Failure{"no program given"}));
}

TEST(SystemClock, ASleepEndsAtOnceOnAStop) {
  auto& clock = system_clock_source();
  EXPECT_TRUE(clock.sleep_for(milliseconds(1)));
  std::stop_source stop;
  bool slept_through = true;
  const auto start = clock.monotonic_now();
  std::thread sleeper(
      [&] { slept_through = clock.sleep_for(std::chrono::hours(1), stop.get_token()); });
  stop.request_stop();
  sleeper.join();
  EXPECT_FALSE(slept_through);
  EXPECT_LT(clock.monotonic_now() - start, std::chrono::seconds(10));
}

}  // namespace
}  // namespace orbilane
