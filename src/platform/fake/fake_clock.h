// A clock for tests: both readings stand still until the test moves them.
#pragma once

#include <chrono>

#include "platform/clock.h"

namespace orbilane {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(std::chrono::system_clock::time_point wall = {}) : wall_(wall) {}

  std::chrono::system_clock::time_point wall_now() const override { return wall_; }
  std::chrono::steady_clock::time_point monotonic_now() const override { return monotonic_; }

  // Time passing: both clocks move together.
  void advance(std::chrono::nanoseconds step) {
    wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(step);
    monotonic_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
  }
  // The wall clock set by hand (or a sleep seen from the wall clock alone).
  void jump_wall(std::chrono::nanoseconds step) {
    wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(step);
  }
  void set_wall(std::chrono::system_clock::time_point wall) { wall_ = wall; }

 private:
  std::chrono::system_clock::time_point wall_;
  std::chrono::steady_clock::time_point monotonic_{};
};

}  // namespace orbilane
