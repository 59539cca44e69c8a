/*
 * Starts other programs through posix_spawnp, with our environment and a search of PATH. One entry
 * point reads the child's standard output through a pipe until it closes, the time limit passes or
 * too much arrives, then reaps the child. The other starts a program in its own session and leaves
 * the reaping to a background thread. Both report a failed start as text; how the program ended is
 * a separate matter.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace orbilane {
namespace {

// More than any program we run has reason to print; a child that sends more
// is stopped rather than allowed to fill our memory.
constexpr std::size_t kMaxCapturedBytes = 16u * 1024 * 1024;

// The pointers borrow the strings of `argv`, which must stay unchanged while they are in use. The
// closing null is how exec finds the end of the list.
std::vector<char*> argv_pointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const auto& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

struct SpawnActions {
  posix_spawn_file_actions_t actions{};
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
};

// Gives the exit code, or -1 when a signal ended the child or waiting failed. A signal that merely
// interrupts the wait starts it again.
int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::variant<ProcessOutput, std::string> run_capturing(
    const std::vector<std::string>& argv, std::optional<std::chrono::milliseconds> time_limit) {
  if (argv.empty()) return std::string("no program given");
  std::array<int, 2> pipe_fds{};
  if (::pipe2(pipe_fds.data(), O_CLOEXEC) != 0) return std::string(std::strerror(errno));
  SpawnActions spawn;
  // The copy made by dup2 loses close-on-exec, so the child keeps its standard output while both
  // original pipe ends close at exec.
  posix_spawn_file_actions_adddup2(&spawn.actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&spawn.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  auto pointers = argv_pointers(argv);
  pid_t pid = 0;
  const int spawn_error =
      ::posix_spawnp(&pid, argv[0].c_str(), &spawn.actions, nullptr, pointers.data(), environ);
  ::close(pipe_fds[1]);
  if (spawn_error != 0) {
    ::close(pipe_fds[0]);
    return std::string(std::strerror(spawn_error));
  }

  ProcessOutput output;
  const auto deadline = time_limit ? std::chrono::steady_clock::now() + *time_limit
                                   : std::chrono::steady_clock::time_point::max();
  std::array<char, 4096> buffer{};
  for (;;) {
    int wait_ms = -1;
    if (time_limit) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      // Fractions are cut off: with 0.4 ms left the count is 0 and the time is up.
      if (left.count() <= 0) {
        output.timed_out = true;
        break;
      }
      wait_ms = static_cast<int>(left.count());
    }
    pollfd ready{pipe_fds[0], POLLIN, 0};
    const int polled = ::poll(&ready, 1, wait_ms);
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) continue;  // re-check the deadline
    const ssize_t got = ::read(pipe_fds[0], buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    // End of input comes once every write end is closed, which is why ours was closed right after
    // the spawn.
    if (got <= 0) break;
    output.standard_output.append(buffer.data(), static_cast<std::size_t>(got));
    // Checked after appending, so the text can exceed the limit by at most one 4096-byte buffer.
    if (output.standard_output.size() > kMaxCapturedBytes) {
      output.overflowed = true;
      break;
    }
  }
  ::close(pipe_fds[0]);
  // Killed before it is reaped, so the id still belongs to our child; without the kill the wait
  // below could last as long as the child likes.
  if (output.timed_out || output.overflowed) ::kill(pid, SIGKILL);
  const int status = wait_for(pid);
  output.exit_status = output.timed_out || output.overflowed ? -1 : status;
  return output;
}

// Returns nothing on success and the error text on failure.
std::optional<std::string> spawn_detached(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::string("no program given");
  auto pointers = argv_pointers(argv);
  posix_spawnattr_t attributes{};
  posix_spawnattr_init(&attributes);
  // Its own session, so it outlives us and our terminal.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int spawn_error =
      ::posix_spawnp(&pid, argv[0].c_str(), nullptr, &attributes, pointers.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (spawn_error != 0) return std::string(std::strerror(spawn_error));
  // Nobody waits for it, so reap it in the background rather than leave a
  // zombie behind for the rest of our life.
  std::thread([pid] { wait_for(pid); }).detach();
  return std::nullopt;
}

}  // namespace orbilane
