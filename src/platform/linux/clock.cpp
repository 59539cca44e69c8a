#include "platform/clock.h"

#include <condition_variable>
#include <mutex>

namespace orbilane {
namespace {

class SystemClock final : public Clock {
 public:
  std::chrono::system_clock::time_point wall_now() const override {
    return std::chrono::system_clock::now();
  }
  std::chrono::steady_clock::time_point monotonic_now() const override {
    return std::chrono::steady_clock::now();
  }
  bool sleep_for(std::chrono::nanoseconds pause, std::stop_token stop) override {
    // A condition variable that a stop request wakes: the sleeper ends at
    // once rather than at the end of its pause.
    std::mutex mutex;
    std::condition_variable_any woken;
    std::unique_lock lock(mutex);
    woken.wait_for(lock, stop, pause, [] { return false; });
    return !stop.stop_requested();
  }
};

}  // namespace

Clock& system_clock_source() {
  static SystemClock clock;
  return clock;
}

}  // namespace orbilane
