#include "main/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/unicode_text.h"

namespace orbilane {
namespace {

// Terminates the other running copies of this user; returns whether any
// termination was requested. Only the current user's processes are asked
// for, so a copy started as root never terminates other users' copies.
bool terminate_other_copies(ProgramRunner& programs) {
  const std::string own = std::to_string(::getpid());
  const auto result =
      programs.run_capturing({"pgrep", "-x", kProcessName, "-u", std::to_string(::getuid())});
  const auto* output = std::get_if<ProcessOutput>(&result);
  if (output == nullptr || !is_valid_utf8(output->standard_output)) return false;
  bool killed = false;
  std::string_view rest = output->standard_output;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trim_unicode_white_space(line);
    if (line.empty() || line == own) continue;
    (void)programs.run_capturing({"kill", std::string(line)});
    killed = true;
  }
  return killed;
}

// A terminated copy usually ends within the first wait; on a busy machine
// its exit (closing its X connection and GL context) can take longer. Giving
// up at the first try would leave no copy running at all, so the lock is
// tried again until a copy that ignores the termination is plainly doing so.
constexpr std::chrono::milliseconds kFirstEndWait{300};
constexpr std::chrono::milliseconds kEndRetryInterval{100};
constexpr std::chrono::milliseconds kLongestEndWait{3000};

bool take_lock(int fd) {
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

}  // namespace

SingleInstance acquire_single_instance(const std::filesystem::path& config_dir,
                                       ProgramRunner& programs, Clock& clock) {
  // The terminated copies need a moment to end and so release the lock.
  const bool terminated = terminate_other_copies(programs);
  if (terminated) clock.sleep_for(kFirstEndWait);

  const auto path = config_dir / "orbilane.single_instance.lock";
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  const int fd = exists ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC)
                        : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    const std::string reason = std::strerror(errno);
    log_warn(PROGRAM_LOG_TARGET,
             "Could not create single-instance lock (" + path.string() + "): " + reason);
    return {SingleInstance::Outcome::acquired, std::nullopt};
  }
  bool locked = take_lock(fd);
  for (auto waited = kFirstEndWait; !locked && terminated && waited < kLongestEndWait;
       waited += kEndRetryInterval) {
    clock.sleep_for(kEndRetryInterval);
    locked = take_lock(fd);
  }
  if (!locked) {
    log_info(PROGRAM_LOG_TARGET, "Orbilane is already running; exiting second instance.");
    ::close(fd);
    return {SingleInstance::Outcome::already_running, std::nullopt};
  }
  return {SingleInstance::Outcome::acquired, fd};
}

SingleInstance acquire_single_instance(const std::filesystem::path& config_dir) {
  return acquire_single_instance(config_dir, system_program_runner(), system_clock_source());
}

}  // namespace orbilane
