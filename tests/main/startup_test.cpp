// The process shell as a user meets it: files left behind, the log, the
// single-instance guard and the crash hook.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include "main/crash_hook.h"
#include "main/lock_holder.h"
#include "platform/log.h"
#include "support/cli_runner.h"

namespace orbilane {
namespace {

using testing::config_dir_of;
using testing::read_text_file;
using testing::run_orbilane;
using testing::TempDir;
using testing::write_text_file;

namespace fs = std::filesystem;

TEST(Startup, FirstRunCreatesSettingsButNoLogUntilTheSecondRun) {
  TempDir home;
  const fs::path dir = config_dir_of(home.path());
  const auto first = run_orbilane({"--version"}, home.path());
  EXPECT_EQ(first.status, 0);
  EXPECT_TRUE(first.out.starts_with("Orbilane 1.0.2\nPrecise calculation: Swiss Ephemeris "))
      << first.out;
  EXPECT_TRUE(fs::is_regular_file(dir / "settings.toml"));
  EXPECT_FALSE(fs::exists(dir / "orbilane.log"));
  EXPECT_FALSE(fs::exists(dir / "orbilane.single_instance.lock"));

  run_orbilane({"--help"}, home.path());
  EXPECT_TRUE(fs::exists(dir / "orbilane.log"));
}

// The folder and what it holds are the user's alone: the coordinates and the
// lock are nobody else's business.
TEST(Startup, TheConfigurationIsPrivate) {
  TempDir home;
  const fs::path dir = config_dir_of(home.path());
  run_orbilane({"--version"}, home.path());
  run_orbilane({"--help"}, home.path());
  const auto mode_of = [](const fs::path& path) { return fs::status(path).permissions(); };
  EXPECT_EQ(mode_of(dir), fs::perms::owner_all);
  EXPECT_EQ(mode_of(dir / "settings.toml"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(mode_of(dir / "orbilane.log"), fs::perms::owner_read | fs::perms::owner_write);
}

// Leftovers of saves killed halfway are removed; a save in progress (its
// writer still running) keeps its file. Special files in the log's place are
// not waited on.
TEST(Startup, StaleTemporaryFilesGoAndAFifoLogIsIgnored) {
  TempDir home;
  const fs::path dir = config_dir_of(home.path());
  run_orbilane({"--version"}, home.path());
  const fs::path stale = dir / ".orbilane-999999999-3.tmp";
  const fs::path live = dir / (".orbilane-" + std::to_string(::getpid()) + "-0.tmp");
  write_text_file(stale, "half");
  write_text_file(live, "half");
  ASSERT_EQ(::mkfifo((dir / "orbilane.log").c_str(), 0600), 0);
  const auto result = testing::run_program({"/usr/bin/timeout", "20", ORBILANE_BINARY, "-V"},
                                           {{"HOME", home.path().string()}});
  EXPECT_EQ(result.status, 0) << "124: it hung on the FIFO";
  EXPECT_EQ(result.out.rfind("Orbilane 1.0.2\n", 0), 0u) << result.out;
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::is_fifo(dir / "orbilane.log"));
}

TEST(Startup, XdgConfigHomeWinsOverHome) {
  TempDir home;
  TempDir xdg;
  run_orbilane({"--version"}, home.path(), {{"XDG_CONFIG_HOME", xdg.path().string()}});
  EXPECT_TRUE(fs::exists(xdg.path() / "orbilane" / "settings.toml"));
  EXPECT_FALSE(fs::exists(config_dir_of(home.path())));
}

TEST(Startup, LogRotatesOnlyAboveTwoMebibytes) {
  for (const std::uintmax_t size : {std::uintmax_t{2097152}, std::uintmax_t{2097153}}) {
    TempDir home;
    const fs::path dir = config_dir_of(home.path());
    write_text_file(dir / "orbilane.log", std::string(size, 'x'));
    run_orbilane({"--version"}, home.path());
    if (size > LOG_ROTATION_BYTES) {
      EXPECT_EQ(fs::file_size(dir / "orbilane.log.old"), size);
      EXPECT_EQ(fs::file_size(dir / "orbilane.log"), 0u);
    } else {
      EXPECT_FALSE(fs::exists(dir / "orbilane.log.old"));
      EXPECT_EQ(fs::file_size(dir / "orbilane.log"), size);
    }
  }
}

// Holds the lock as a running copy would.
using testing::LockHolder;

const std::regex kLineShape(R"(\d\d:\d\d:\d\d \[(INFO|WARN|ERROR)\] .*)");

void expect_single_log_line(const fs::path& log, const std::string& level_and_message) {
  const std::string text = read_text_file(log);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  const std::string line = text.substr(0, text.size() - 1);
  EXPECT_EQ(line.find('\n'), std::string::npos) << text;
  EXPECT_TRUE(std::regex_match(line, kLineShape)) << line;
  EXPECT_EQ(line.substr(9), level_and_message);
}

const fs::path kWindowProgram =
    fs::path(ORBILANE_BINARY).parent_path() / "libexec/orbilane/orbilane";

// Another process in `home`: `program` with `args`, holding the lock (with
// `recorded` written into it) when asked. The lock is taken before the exec
// and kept across it, so the kernel names the exec'd program as its holder.
pid_t start_copy(const fs::path& home, const std::vector<std::string>& argv, bool holds_lock,
                 const std::string& recorded = "") {
  const fs::path dir = config_dir_of(home);
  const pid_t copy = ::fork();
  if (copy == 0) {
    if (holds_lock) {
      const int fd =
          ::open((dir / "orbilane.single_instance.lock").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
          ::write(fd, recorded.data(), recorded.size()) != ssize_t(recorded.size())) {
        ::_exit(126);
      }
    }
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::setenv("HOME", home.c_str(), 1);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  return copy;
}

void wait_until_locked(const fs::path& home) {
  const fs::path lock = config_dir_of(home) / "orbilane.single_instance.lock";
  for (int i = 0; i < 500; ++i) {
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    const bool held = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    if (fd >= 0) ::close(fd);
    if (held) return;
    ::usleep(10000);
  }
  ADD_FAILURE() << "the copy never took the lock";
}

bool still_running(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, WNOHANG) == 0;
}

void end(pid_t pid) {
  int status = 0;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

TEST(SingleInstance, EndsTheRunningApplicationButNoOtherCopy) {
  TempDir home;
  run_orbilane({"--version"}, home.path());
  // Our window program holding the lock stands in for the running
  // application; a watch mode beside it takes no lock.
  const pid_t application = start_copy(home.path(), {kWindowProgram.string(), "--watch"}, true);
  const pid_t watcher = start_copy(home.path(), {ORBILANE_BINARY, "--watch"}, false);
  wait_until_locked(home.path());
  const auto result = run_orbilane({}, home.path());
  // It ended (a watch mode ends cleanly on SIGTERM, the signal it was sent).
  EXPECT_FALSE(still_running(application));
  EXPECT_TRUE(still_running(watcher)) << "the watch copy was ended";
  end(watcher);
  // The guard took the lock and went on to start the application, which
  // finds no display here and says so.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("Error: ", 0), 0u) << result.err;
}

// The lock held by something that is not our window program: another
// program naming our watch mode's id in the file, or this test itself.
TEST(SingleInstance, AStrangerHoldingTheLockIsNeverSignalledAndStopsTheStart) {
  TempDir home;
  const fs::path dir = config_dir_of(home.path());
  run_orbilane({"--version"}, home.path());
  const pid_t watcher = start_copy(home.path(), {kWindowProgram.string(), "--watch"}, false);
  const pid_t stranger =
      start_copy(home.path(), {"/bin/sleep", "30"}, true, std::to_string(watcher) + "\n");
  wait_until_locked(home.path());
  auto result = run_orbilane({}, home.path());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(
      result.err.find("single-instance lock " + (dir / "orbilane.single_instance.lock").string() +
                      " is held by a process that is not Orbilane's window"),
      std::string::npos)
      << result.err;
  EXPECT_TRUE(still_running(watcher));
  EXPECT_TRUE(still_running(stranger));
  end(stranger);
  end(watcher);

  LockHolder held_here(dir, "1\n");
  result = run_orbilane({}, home.path(), {{"PATH", "/nonexistent"}});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("is held by a process that is not"), std::string::npos) << result.err;
}

TEST(SingleInstance, UnopenableLockFileRunsUnguarded) {
  TempDir home;
  const fs::path dir = config_dir_of(home.path());
  run_orbilane({"--version"}, home.path());
  fs::remove(dir / "orbilane.log");
  // A dangling link into a missing folder cannot be created, even by root.
  fs::create_symlink(home.path() / "missing" / "lock", dir / "orbilane.single_instance.lock");
  const auto result = run_orbilane({}, home.path(), {{"PATH", "/nonexistent"}});
  EXPECT_EQ(result.status, 1);  // it went on to the application
  expect_single_log_line(dir / "orbilane.log",
                         "[WARN] Could not create single-instance lock (" +
                             (dir / "orbilane.single_instance.lock").string() +
                             "): No such file or directory");
}

TEST(PrintModes, LeaveARunningCopyAlone) {
  TempDir home;
  run_orbilane({"--version"}, home.path());
  const pid_t application = start_copy(home.path(), {kWindowProgram.string(), "--watch"}, true);
  wait_until_locked(home.path());
  EXPECT_EQ(run_orbilane({"--help"}, home.path()).status, 0);
  EXPECT_TRUE(still_running(application));
  end(application);
}

// Runs `crash` in a child process with logging into `dir` and the hook
// installed; returns how the child ended. Its standard error goes to
// `stderr_file`.
int crash_in_child(const fs::path& dir, const fs::path& stderr_file, void (*crash)()) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int err = ::open(stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    start_logging(dir);
    install_crash_hook();
    crash();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

void throw_on_another_thread() {
  std::thread([] { throw std::runtime_error("boom on a worker"); }).join();
}

// A real invalid access: a store into a page that may not be touched (a
// null pointer would be caught by the undefined-behaviour sanitizer first).
void write_to_protected_page() {
  void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

TEST(CrashHook, WritesOneErrorRecordAndNothingOnTheTerminal) {
  struct Case {
    void (*crash)();
    int signal;
    std::string expected_text;
  };
  const std::vector<Case> cases = {
      {throw_on_another_thread, SIGABRT, "uncaught exception: boom on a worker"},
      {write_to_protected_page, SIGSEGV, "signal SIGSEGV (invalid memory access)"},
  };
  for (const auto& c : cases) {
    TempDir temp;
    const int status = crash_in_child(temp.path(), temp.path() / "stderr", c.crash);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.expected_text;
    const std::string log = read_text_file(temp.path() / "orbilane.log");
    ASSERT_FALSE(log.empty()) << c.expected_text;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_TRUE(std::regex_match(log.substr(0, log.size() - 1), kLineShape)) << log;
    EXPECT_EQ(log.substr(8, 35), " [ERROR] Caught panic in Orbilane: ") << log;
    EXPECT_NE(log.find(c.expected_text), std::string::npos) << log;
    EXPECT_EQ(read_text_file(temp.path() / "stderr"), "");
  }
}

TEST(CrashHook, WithLoggingOffLeavesNoTrace) {
  TempDir temp;
  const fs::path missing = temp.path() / "missing";
  crash_in_child(missing, temp.path() / "stderr", throw_on_another_thread);
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(read_text_file(temp.path() / "stderr"), "");
}

}  // namespace
}  // namespace orbilane
