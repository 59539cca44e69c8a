#include "main/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/unicode_text.h"

namespace orbilane {
namespace {

enum class LockAttempt { taken, held_elsewhere, failed };

// An ended copy usually exits within the first wait; on a busy machine its
// exit (closing its X connection and GL context) can take longer. Giving up
// at the first try would leave no copy running at all, so the lock is tried
// again until a copy that ignores the request is plainly doing so.
constexpr std::chrono::milliseconds kFirstEndWait{300};
constexpr std::chrono::milliseconds kEndRetryInterval{100};
constexpr std::chrono::milliseconds kLongestEndWait{3000};

LockAttempt try_lock(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockAttempt::taken;
  return errno == EWOULDBLOCK ? LockAttempt::held_elsewhere : LockAttempt::failed;
}

// The holder's id is written only while the lock is held, so the id in a
// held lock file names the running application and nothing else.
void record_holder(int fd) {
  const std::string own = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, own.data(), own.size(), 0);
}

std::optional<std::string> recorded_holder(int fd) {
  std::array<char, 32> buffer{};
  const ssize_t length = ::pread(fd, buffer.data(), buffer.size(), 0);
  if (length <= 0) return std::nullopt;
  const std::string_view text =
      trim_unicode_white_space(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
  if (error != std::errc{} || end != text.data() + text.size() || pid <= 0) return std::nullopt;
  return std::string(text);
}

// Whether pgrep lists `pid` among this user's processes named like the
// program. This closes the short window in which a new holder has the lock
// but has not yet replaced its predecessor's id, which by then may belong to
// an unrelated process.
bool is_own_program(ProgramRunner& programs, const std::string& pid) {
  const auto result =
      programs.run_capturing({"pgrep", "-x", kProcessName, "-u", std::to_string(::getuid())});
  const auto* output = std::get_if<ProcessOutput>(&result);
  if (output == nullptr || !is_valid_utf8(output->standard_output)) return false;
  std::string_view rest = output->standard_output;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = trim_unicode_white_space(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line == pid) return true;
  }
  return false;
}

// Asks the running application that holds the lock to end; whether it was
// asked.
bool end_running_application(int fd, ProgramRunner& programs) {
  const auto holder = recorded_holder(fd);
  if (!holder || *holder == std::to_string(::getpid())) return false;
  if (!is_own_program(programs, *holder)) return false;
  (void)programs.run_capturing({"kill", *holder});
  return true;
}

int open_lock_file(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // A lock file we may not write still serves as a lock.
  return fd >= 0 ? fd : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

SingleInstance taken(int fd) {
  record_holder(fd);
  return {SingleInstance::Outcome::acquired, fd};
}

}  // namespace

std::optional<long> running_application(const std::filesystem::path& config_dir,
                                        ProgramRunner& programs) {
  const auto path = config_dir / "orbilane.single_instance.lock";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<long> running;
  // A shared lock is granted only while no copy holds the exclusive one.
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
    ::flock(fd, LOCK_UN);
  } else if (errno == EWOULDBLOCK) {
    const auto holder = recorded_holder(fd);
    if (holder && is_own_program(programs, *holder)) running = std::stol(*holder);
  }
  ::close(fd);
  return running;
}

SingleInstance acquire_single_instance(const std::filesystem::path& config_dir,
                                       ProgramRunner& programs, Clock& clock) {
  const auto path = config_dir / "orbilane.single_instance.lock";
  const int fd = open_lock_file(path);
  if (fd < 0) {
    const std::string reason = std::strerror(errno);
    log_warn(PROGRAM_LOG_TARGET,
             "Could not create single-instance lock (" + path.string() + "): " + reason);
    return {SingleInstance::Outcome::acquired, std::nullopt};
  }
  LockAttempt attempt = try_lock(fd);
  if (attempt == LockAttempt::held_elsewhere && end_running_application(fd, programs)) {
    clock.sleep_for(kFirstEndWait);
    attempt = try_lock(fd);
    for (auto waited = kFirstEndWait;
         attempt == LockAttempt::held_elsewhere && waited < kLongestEndWait;
         waited += kEndRetryInterval) {
      clock.sleep_for(kEndRetryInterval);
      attempt = try_lock(fd);
    }
  }
  switch (attempt) {
    case LockAttempt::taken:
      return taken(fd);
    case LockAttempt::failed:
      // A file system without locks: the program runs unguarded.
      return {SingleInstance::Outcome::acquired, fd};
    case LockAttempt::held_elsewhere:
      break;
  }
  log_info(PROGRAM_LOG_TARGET, "Orbilane is already running; exiting second instance.");
  ::close(fd);
  return {SingleInstance::Outcome::already_running, std::nullopt};
}

SingleInstance acquire_single_instance(const std::filesystem::path& config_dir) {
  return acquire_single_instance(config_dir, system_program_runner(), system_clock_source());
}

}  // namespace orbilane
