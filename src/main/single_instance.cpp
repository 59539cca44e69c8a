#include "main/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/process_probe.h"

namespace orbilane {
namespace {

enum class LockAttempt { taken, held_elsewhere, failed };

// An ended copy usually exits within the first wait; on a busy machine its
// exit (closing its X connection and GL context) can take longer. Giving up
// at the first try would leave no copy running at all, so the lock is tried
// again until a copy that ignores the request is plainly doing so.
constexpr std::chrono::milliseconds FIRST_END_WAIT{300};
constexpr std::chrono::milliseconds END_RETRY_INTERVAL{100};
constexpr std::chrono::milliseconds LONGEST_END_WAIT{3000};

LockAttempt try_lock(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockAttempt::taken;
  return errno == EWOULDBLOCK ? LockAttempt::held_elsewhere : LockAttempt::failed;
}

// The holder's id, for people looking at the file; the guard itself asks the
// kernel who holds the lock, never the file.
void record_holder(int fd) {
  const std::string own = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, own.data(), own.size(), 0);
}

// Asks the running application that holds the lock to end: only a process
// the kernel names as the lock's holder, and only when it is this user's
// window program (never a --watch, never another program whose id happens
// to be in a file).
enum class Holder { ours_asked_to_end, ours_itself, stranger };

Holder ask_holder_to_end(int fd, ProgramRunner& programs, const LockProbes& probes) {
  const auto pid = probes.holder(fd);
  if (!pid) return Holder::stranger;
  if (*pid == ::getpid()) return Holder::ours_itself;
  if (!probes.is_our_application(*pid)) return Holder::stranger;
  // A kill that cannot start leaves the holder running: the wait for the
  // lock that follows finds that out and says so.
  ignore_failure(programs.run_capturing({"kill", std::to_string(*pid)}));
  return Holder::ours_asked_to_end;
}

int open_lock_file(const std::filesystem::path& path) {
  // The lock is the user's alone: nobody else may take it and keep the
  // program from starting.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd >= 0) return fd;
  // A lock file we may not write still serves as a lock.
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
}

SingleInstance taken(int fd, std::optional<std::string> notice) {
  record_holder(fd);
  return {SingleInstance::Outcome::acquired, fd, std::move(notice)};
}

std::filesystem::path lock_path_in(const std::filesystem::path& dir) {
  return dir / "orbilane.single_instance.lock";
}

// What the running system's kernel says of the lock and of its holder.
LockProbes system_lock_probes() {
  return {flock_holder, runs_this_program_of_this_user};
}

}  // namespace

std::optional<long> running_application(const std::filesystem::path& config_dir,
                                        const LockProbes& probes) {
  const int fd = ::open(lock_path_in(config_dir).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::optional<long> running;
  // A shared lock is granted only while no copy holds the exclusive one.
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
    ::flock(fd, LOCK_UN);
  } else if (errno == EWOULDBLOCK) {
    const auto holder = probes.holder(fd);
    if (holder && *holder != ::getpid() && probes.is_our_application(*holder)) running = holder;
  }
  ::close(fd);
  return running;
}

std::optional<long> running_application(const std::filesystem::path& config_dir) {
  return running_application(config_dir, system_lock_probes());
}

SingleInstance acquire_single_instance(const std::filesystem::path& config_dir,
                                       ProgramRunner& programs, Clock& clock,
                                       const LockProbes& probes,
                                       const std::optional<std::filesystem::path>& fallback_dir) {
  auto path = lock_path_in(config_dir);
  int fd = open_lock_file(path);
  std::optional<std::string> notice;
  if (fd < 0) {
    const std::string reason = std::strerror(errno);
    log_warn(PROGRAM_LOG_TARGET,
             "Could not create single-instance lock (" + path.string() + "): " + reason);
    // A read-only home, or a file where the folder should be: a lock in the
    // session's runtime folder still keeps two copies of this session apart.
    if (fallback_dir) fd = open_lock_file(lock_path_in(*fallback_dir));
    notice = "orbilane: cannot create the single-instance lock " + path.string() + " (" + reason +
             "); the usual guard is off" +
             (fd >= 0 ? ", guarding with " + lock_path_in(*fallback_dir).string() + " instead"
                      : " and this copy runs unguarded");
    if (fd < 0) return {SingleInstance::Outcome::acquired, std::nullopt, notice};
    path = lock_path_in(*fallback_dir);
  }
  // A lock file made before it was private becomes so.
  if (struct stat info{}; ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid()) {
    (void)::fchmod(fd, 0600);
  }
  LockAttempt attempt = try_lock(fd);
  Holder holder = Holder::ours_itself;
  if (attempt == LockAttempt::held_elsewhere) {
    holder = ask_holder_to_end(fd, programs, probes);
  }
  if (holder == Holder::ours_asked_to_end) {
    clock.sleep_for(FIRST_END_WAIT);
    attempt = try_lock(fd);
    for (auto waited = FIRST_END_WAIT;
         attempt == LockAttempt::held_elsewhere && waited < LONGEST_END_WAIT;
         waited += END_RETRY_INTERVAL) {
      clock.sleep_for(END_RETRY_INTERVAL);
      attempt = try_lock(fd);
    }
  }
  switch (attempt) {
    case LockAttempt::taken:
      return taken(fd, notice);
    case LockAttempt::failed:
      // A file system without locks: the program runs unguarded.
      return {SingleInstance::Outcome::acquired, fd, notice};
    case LockAttempt::held_elsewhere:
      break;
  }
  ::close(fd);
  if (holder == Holder::stranger) {
    return {SingleInstance::Outcome::held_by_stranger, std::nullopt,
            "orbilane: the single-instance lock " + path.string() +
                " is held by a process that is not Orbilane's window of this user; not starting"};
  }
  log_info(PROGRAM_LOG_TARGET, "Orbilane is already running; exiting second instance.");
  return {SingleInstance::Outcome::already_running, std::nullopt, notice};
}

SingleInstance acquire_single_instance(const std::filesystem::path& config_dir) {
  std::optional<std::filesystem::path> runtime_dir;
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir != nullptr && dir[0] == '/') {
    runtime_dir = dir;
  }
  return acquire_single_instance(config_dir, system_program_runner(), system_clock_source(),
                                 system_lock_probes(), runtime_dir);
}

}  // namespace orbilane
