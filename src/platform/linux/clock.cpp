#include "platform/clock.h"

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
};

}  // namespace

Clock& system_clock_source() {
  static SystemClock clock;
  return clock;
}

}  // namespace orbilane
