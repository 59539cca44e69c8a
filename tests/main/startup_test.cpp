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

#include <map>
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

// A folder on PATH holding a stand-in pgrep (given as a script body) and the
// real kill.
fs::path tools_dir(const TempDir& temp, const std::string& pgrep_script) {
  const fs::path bin = temp.path() / "bin";
  fs::create_directories(bin);
  write_text_file(bin / "pgrep", "#!/bin/sh\n" + pgrep_script);
  fs::permissions(bin / "pgrep", fs::perms::owner_all);
  fs::create_symlink("/bin/kill", bin / "kill");
  return bin;
}

// Holds the lock as a running copy would.
using testing::LockHolder;

const std::regex LINE_SHAPE(R"(\d\d:\d\d:\d\d \[(INFO|WARN|ERROR)\] .*)");

// A stand-in for another copy: `sleep`, holding the lock under its own id
// when it plays the running application.
pid_t start_copy(const fs::path& dir, bool holds_lock) {
  const pid_t copy = ::fork();
  if (copy == 0) {
    if (holds_lock) {
      // Not close-on-exec: the lock goes on with the exec'd sleep.
      const int fd =
          ::open((dir / "orbilane.single_instance.lock").c_str(), O_RDWR | O_CREAT, 0666);
      const std::string id = std::to_string(::getpid()) + "\n";
      if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
          ::write(fd, id.data(), id.size()) != ssize_t(id.size())) {
        ::_exit(126);
      }
    }
    ::execl("/bin/sleep", "sleep", "30", nullptr);
    ::_exit(127);
  }
  return copy;
}

// A start that cannot open its window (a status bar's click in a session
// without a display, or a display that does not answer) says so and leaves
// the running application alone: it never even looks for it. Taking over
// with a display, and the lock's other outcomes, are the window's
// end-to-end test.
TEST(SingleInstance, AStartWithoutADisplayLeavesTheRunningApplicationAlone) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string err;  // the whole of it, or its start when it ends in "..."
  };
  const std::string no_display =
      "orbilane: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n";
  for (const Case& c : {Case{{}, {}, no_display}, Case{{"--show"}, {}, no_display},
                        Case{{}, {{"DISPLAY", ":4242"}, {"WAYLAND_DISPLAY", ""}}, "Error: ..."}}) {
    TempDir home;
    const fs::path dir = config_dir_of(home.path());
    run_orbilane({"--version"}, home.path());
    const pid_t application = start_copy(dir, true);
    for (int i = 0; i < 200 && read_text_file(dir / "orbilane.single_instance.lock").empty(); ++i) {
      ::usleep(10000);
    }
    const fs::path bin =
        tools_dir(home, "touch \"" + (home.path() / "pgrep.ran").string() + "\"\n");
    std::map<std::string, std::string> env = c.env;
    env["PATH"] = bin.string();
    const auto result = run_orbilane(c.args, home.path(), env);
    const std::string name = c.args.empty() ? "application" : c.args.front();
    EXPECT_EQ(result.status, 1) << name;
    if (c.err.ends_with("...")) {
      EXPECT_EQ(result.err.rfind(c.err.substr(0, c.err.size() - 3), 0), 0u) << result.err;
    } else {
      EXPECT_EQ(result.err, c.err) << name;
    }
    EXPECT_FALSE(fs::exists(home.path() / "pgrep.ran")) << name;
    int status = 0;
    EXPECT_EQ(::waitpid(application, &status, WNOHANG), 0) << name << ": the running copy ended";
    ::kill(application, SIGKILL);
    ::waitpid(application, &status, 0);
  }
}

TEST(PrintModes, LeaveARunningCopyAlone) {
  TempDir home;
  const fs::path dir = config_dir_of(home.path());
  run_orbilane({"--version"}, home.path());
  LockHolder running(dir);
  const fs::path bin = tools_dir(home, "touch \"" + (home.path() / "pgrep.ran").string() + "\"\n");
  run_orbilane({"--help"}, home.path(), {{"PATH", bin.string()}});
  EXPECT_FALSE(fs::exists(home.path() / "pgrep.ran"));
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
    EXPECT_TRUE(std::regex_match(log.substr(0, log.size() - 1), LINE_SHAPE)) << log;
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
