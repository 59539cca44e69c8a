#include "platform/wall_clock_alarm.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace orbilane {
namespace {

using std::chrono::system_clock;

// Where no wall-clock timer can be armed, the wait is cut into pauses of at
// most this much, so that a set clock is still noticed within it.
constexpr std::chrono::minutes LONGEST_BLIND_PAUSE{1};

timespec to_timespec(system_clock::time_point when) {
  const auto since_epoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch());
  const auto seconds = std::chrono::floor<std::chrono::seconds>(since_epoch);
  return {static_cast<time_t>(seconds.count()), static_cast<long>((since_epoch - seconds).count())};
}

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// An absolute CLOCK_REALTIME timer with TFD_TIMER_CANCEL_ON_SET: the kernel
// ends the wait exactly at the instant, keeps counting through a suspend,
// and cancels it the moment anyone sets the clock, so nothing is polled.
class TimerfdAlarm final : public WallClockAlarm {
 public:
  AlarmWake wait_until(system_clock::time_point when, std::stop_token stop) override {
    if (stop.stop_requested()) return AlarmWake::stopped;
    // An absolute time of zero would disarm the timer rather than fire it.
    if (when <= system_clock::now()) return AlarmWake::reached;
    const Descriptor woken(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (woken.get() < 0) return blind_pause(when, stop, -1);
    const std::stop_callback wake_on_stop(stop, [fd = woken.get()] {
      const std::uint64_t one = 1;
      (void)!::write(fd, &one, sizeof one);
    });
    const Descriptor timer(::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC));
    const itimerspec alarm{{0, 0}, to_timespec(when)};
    if (timer.get() < 0 ||
        ::timerfd_settime(timer.get(), TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &alarm,
                          nullptr) != 0) {
      return blind_pause(when, stop, woken.get());
    }
    pollfd fds[2] = {{timer.get(), POLLIN, 0}, {woken.get(), POLLIN, 0}};
    for (;;) {
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return blind_pause(when, stop, woken.get());
      }
      if (fds[1].revents != 0 || stop.stop_requested()) return AlarmWake::stopped;
      std::uint64_t expirations = 0;
      if (::read(timer.get(), &expirations, sizeof expirations) < 0 && errno == ECANCELED) {
        return AlarmWake::clock_set;
      }
      return AlarmWake::reached;
    }
  }

 private:
  // The fallback: a bounded pause, ended early by the stop.
  static AlarmWake blind_pause(system_clock::time_point when, const std::stop_token& stop,
                               int stop_fd) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - system_clock::now());
    const auto pause = std::clamp<std::chrono::milliseconds>(left, std::chrono::milliseconds(0),
                                                             LONGEST_BLIND_PAUSE);
    // Without a descriptor to watch, poll() is a plain pause.
    pollfd fd{stop_fd, POLLIN, 0};
    (void)::poll(&fd, stop_fd < 0 ? 0 : 1, static_cast<int>(pause.count()));
    return stop.stop_requested() ? AlarmWake::stopped : AlarmWake::reached;
  }
};

}  // namespace

WallClockAlarm& system_wall_clock_alarm() {
  static TimerfdAlarm alarm;
  return alarm;
}

}  // namespace orbilane
