#include "platform/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <stop_token>

#include "platform/linux/stop_wake.h"
#include "platform/workers.h"

extern char** environ;

namespace orbilane {
namespace {

using SteadyClock = std::chrono::steady_clock;

// More than any program we run has reason to print; a child that sends more
// is stopped rather than allowed to fill our memory.
constexpr std::size_t MAX_CAPTURED_BYTES = 16u * 1024 * 1024;

// Without a process descriptor (an old kernel, a strict sandbox), the end of
// a child is looked for this often.
constexpr std::chrono::milliseconds END_CHECK_INTERVAL{20};

// A posix_spawn settings object, set up and torn down with its owner.
template <class Object, int (*init)(Object*), int (*destroy)(Object*)>
class SpawnSettings {
 public:
  SpawnSettings() { init(&object_); }
  ~SpawnSettings() { destroy(&object_); }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
  Object* get() { return &object_; }

 private:
  Object object_{};
};
using SpawnActions = SpawnSettings<posix_spawn_file_actions_t, posix_spawn_file_actions_init,
                                   posix_spawn_file_actions_destroy>;
using SpawnAttributes =
    SpawnSettings<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

// The started process id, or the system's error text (of kind `missing`
// when there is no such program).
Result<pid_t> spawn(const std::vector<std::string>& argv, const posix_spawn_file_actions_t* actions,
                    const posix_spawnattr_t* attributes) {
  if (argv.empty()) return Failure{"no program given"};
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const auto& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  pid_t pid = 0;
  const int error =
      ::posix_spawnp(&pid, argv[0].c_str(), actions, attributes, pointers.data(), environ);
  if (error != 0) {
    return Failure{std::strerror(error),
                   error == ENOENT ? FailureKind::missing : FailureKind::failed};
  }
  return pid;
}

// Starts argv with `child_end` (one end of a pipe or socket) as its standard
// stream `as`, and the standard streams in `silenced` on /dev/null. Our copy
// of `child_end` is closed either way.
Result<pid_t> spawn_connected(const std::vector<std::string>& argv, int child_end, int as,
                              std::initializer_list<int> silenced) {
  SpawnActions spawn_actions;
  posix_spawn_file_actions_adddup2(spawn_actions.get(), child_end, as);
  for (const int stream : silenced) {
    posix_spawn_file_actions_addopen(spawn_actions.get(), stream, "/dev/null", O_WRONLY, 0);
  }
  // A process group of its own, so that stopping it stops what it started
  // in the background too (a player's decoder, a helper it forked).
  SpawnAttributes spawn_attributes;
  posix_spawnattr_setflags(spawn_attributes.get(), POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(spawn_attributes.get(), 0);
  auto started = spawn(argv, spawn_actions.get(), spawn_attributes.get());
  ::close(child_end);
  return started;
}

// Waits for the child and reaps it: its exit status, -1 when a signal ended it.
int reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A started child, watched until it ends. A process descriptor lets poll()
// wake the moment the child ends, even while a grandchild still holds its
// output pipe open.
// (Called through syscall(): this C library's header declares pidfd_open
// without C linkage.)
class Child {
 public:
  explicit Child(pid_t pid)
      : pid_(pid), pidfd_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}
  ~Child() {
    if (pidfd_ >= 0) ::close(pidfd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Whether it has ended, without reaping it.
  bool ended() const {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid_;
  }

  // Sleeps until the child ends, `fd` (when not negative) has input, our
  // worker is asked to stop (while `heed_stop`), or `limit` passes. Returns
  // whether `fd` has input.
  bool wait(int fd, std::chrono::milliseconds limit, bool heed_stop = true) const {
    std::array<pollfd, 3> watched{pollfd{fd, POLLIN, 0}, pollfd{pidfd_, POLLIN, 0},
                                  pollfd{heed_stop ? stop_.fd() : -1, POLLIN, 0}};
    auto timeout = limit;  // negative: no limit
    if (pidfd_ < 0 && (timeout.count() < 0 || timeout > END_CHECK_INTERVAL)) {
      timeout = END_CHECK_INTERVAL;
    }
    if (::poll(watched.data(), watched.size(), static_cast<int>(timeout.count())) <= 0) {
      return false;
    }
    return fd >= 0 && watched[0].revents != 0;
  }

  // SIGTERM to its whole process group, and SIGKILL to what is left of the
  // group once it has ended or the grace period is over. Signalled before it
  // is reaped, the group's id cannot belong to anyone else yet.
  void stop_politely() const { stop_politely(-pid_); }
  // The same for a child in our own process group: it alone is signalled.
  void stop_alone() const { stop_politely(pid_); }

  void kill_now() const { ::kill(-pid_, SIGKILL); }
  int reap() const { return orbilane::reap(pid_); }
  // The worker running us was asked to stop: the program is ending, and
  // the child is stopped as at a time limit.
  bool stop_requested() const { return stop_.requested(); }

 private:
  void stop_politely(pid_t target) const {
    ::kill(target, SIGTERM);
    const auto deadline = SteadyClock::now() + GRACE_AFTER_TERMINATE;
    while (!ended()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
      if (left.count() <= 0) break;
      wait(-1, left, false);
    }
    ::kill(target, SIGKILL);
  }

  pid_t pid_;
  int pidfd_;
  StopWake stop_{this_worker_stop_token()};
};

// Reads what is waiting in `fd` without blocking; false at end of input.
bool read_available(int fd, std::string& into) {
  std::array<char, 4096> buffer{};
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 0) <= 0) return true;
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into.append(buffer.data(), static_cast<std::size_t>(got));
    if (into.size() > MAX_CAPTURED_BYTES) return true;
  }
}

// Collects the child's output until it ends, its time runs out or it prints
// too much. A child that closes its output early is still waited for.
void watch(const Child& child, int output_fd, std::optional<std::chrono::milliseconds> time_limit,
           ProcessOutput& output) {
  const auto deadline =
      time_limit ? SteadyClock::now() + *time_limit : SteadyClock::time_point::max();
  int fd = output_fd;
  while (!child.ended()) {
    auto wait = std::chrono::milliseconds(-1);
    if (time_limit) {
      wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    }
    if ((time_limit && wait.count() <= 0) || child.stop_requested()) {
      output.timed_out = true;
      return;
    }
    if (!child.wait(fd, wait) || fd < 0) continue;
    if (!read_available(fd, output.standard_output)) fd = -1;
    if (output.standard_output.size() > MAX_CAPTURED_BYTES) {
      output.overflowed = true;
      return;
    }
  }
  // What it printed just before it ended is still in the pipe.
  if (fd >= 0) read_available(fd, output.standard_output);
  output.overflowed = output.standard_output.size() > MAX_CAPTURED_BYTES;
}

Result<ProcessOutput> run_and_capture(const std::vector<std::string>& argv,
                                      std::optional<std::chrono::milliseconds> time_limit) {
  std::array<int, 2> pipe_fds{};
  if (::pipe2(pipe_fds.data(), O_CLOEXEC) != 0) return Failure{std::strerror(errno)};
  const auto started = spawn_connected(argv, pipe_fds[1], STDOUT_FILENO, {STDERR_FILENO});
  if (!started) {
    ::close(pipe_fds[0]);
    return started.failure();
  }
  const Child child(*started);
  ProcessOutput output;
  watch(child, pipe_fds[0], time_limit, output);
  ::close(pipe_fds[0]);
  if (output.overflowed) {
    output.standard_output.resize(MAX_CAPTURED_BYTES);
    child.kill_now();
  } else if (output.timed_out) {
    child.stop_politely();
  }
  const int status = child.reap();
  output.exit_status = output.timed_out || output.overflowed ? -1 : status;
  return output;
}

// Writes as much of `input` as the reader takes before `deadline`. A reader
// that closes its input early simply ends the writing: its exit status says
// whether that was a failure.
void feed(int fd, std::span<const std::uint8_t> input, SteadyClock::time_point deadline) {
  while (!input.empty()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0) return;
    pollfd ready{fd, POLLOUT, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return;
    const ssize_t sent = ::send(fd, input.data(), input.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (sent <= 0) return;
    input = input.subspan(static_cast<std::size_t>(sent));
  }
}

Result<int> run_and_feed(const std::vector<std::string>& argv, std::span<const std::uint8_t> input,
                         std::chrono::milliseconds time_limit) {
  const auto deadline = SteadyClock::now() + time_limit;
  // A socket rather than a pipe: send() with MSG_NOSIGNAL reports a reader
  // that went away as an error, where a pipe would raise SIGPIPE and end
  // the whole program.
  std::array<int, 2> ends{};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) {
    return Failure{std::strerror(errno)};
  }
  const auto started = spawn_connected(argv, ends[1], STDIN_FILENO, {STDOUT_FILENO, STDERR_FILENO});
  if (!started) {
    ::close(ends[0]);
    return started.failure();
  }
  const Child child(*started);
  feed(ends[0], input, deadline);
  ::close(ends[0]);
  while (!child.ended()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0 || child.stop_requested()) {
      child.stop_politely();
      child.reap();
      return -1;
    }
    child.wait(-1, left);
  }
  return child.reap();
}

// Writes the calling process's errno where start_orphan reads it, and ends
// the process. Only async-signal-safe calls: it runs in a child forked from
// a process with many threads.
[[noreturn]] void report_and_exit(int report_fd) {
  const int error = errno;
  [[maybe_unused]] const auto written = ::write(report_fd, &error, sizeof error);
  ::_exit(127);
}

// Starts argv as a grandchild in a session of its own, and reaps the child
// in between at once: the program then outlives us and our terminal, the
// init process reaps it whenever it ends, and no thread of ours waits for
// it. Why it could not start comes back through a pipe that a successful
// exec closes.
Result<void> start_orphan(const std::vector<std::string>& argv) {
  if (argv.empty()) return Failure{"no program given"};
  // Made before the fork: after it the child may only make
  // async-signal-safe calls.
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const auto& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  std::array<int, 2> report{};
  if (::pipe2(report.data(), O_CLOEXEC) != 0) return Failure{std::strerror(errno)};
  const pid_t between = ::fork();
  if (between == 0) {
    ::close(report[0]);
    ::setsid();
    // _Fork runs no fork handlers, which may not run in this child.
    const pid_t program = ::_Fork();
    if (program < 0) report_and_exit(report[1]);
    if (program == 0) {
      ::execvp(pointers[0], pointers.data());
      report_and_exit(report[1]);
    }
    ::_exit(0);
  }
  const int fork_error = errno;
  ::close(report[1]);
  if (between < 0) {
    ::close(report[0]);
    return Failure{std::strerror(fork_error)};
  }
  reap(between);
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == sizeof error) {
    return Failure{std::strerror(error),
                   error == ENOENT ? FailureKind::missing : FailureKind::failed};
  }
  return {};
}

class SystemProgramRunner final : public ProgramRunner {
 public:
  using ProgramRunner::run_capturing;

  Result<ProcessOutput> run_capturing(
      const std::vector<std::string>& argv,
      std::optional<std::chrono::milliseconds> time_limit) override {
    return run_and_capture(argv, time_limit);
  }

  Result<int> run_waiting(const std::vector<std::string>& argv) override {
    const auto started = spawn(argv, nullptr, nullptr);
    if (!started) return started.failure();
    const Child child(*started);
    while (!child.ended()) {
      if (child.stop_requested()) {
        // It shares our process group: only it is asked to end.
        child.stop_alone();
        child.reap();
        return -1;
      }
      child.wait(-1, std::chrono::milliseconds(-1));
    }
    return child.reap();
  }

  Result<void> start_detached(const std::vector<std::string>& argv) override {
    return start_orphan(argv);
  }

  Result<int> run_with_input(const std::vector<std::string>& argv,
                             std::span<const std::uint8_t> input,
                             std::chrono::milliseconds time_limit) override {
    return run_and_feed(argv, input, time_limit);
  }
};

}  // namespace

ProgramRunner& system_program_runner() {
  static SystemProgramRunner runner;
  return runner;
}

}  // namespace orbilane
