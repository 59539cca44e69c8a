// A clock for tests: both readings stand still until the test moves them,
// and a sleep moves them at once instead of waiting.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "platform/clock.h"

namespace orbilane {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(std::chrono::system_clock::time_point wall = {}) : wall_(wall) {}

  std::chrono::system_clock::time_point wall_now() const override { return wall_; }
  std::chrono::steady_clock::time_point monotonic_now() const override { return monotonic_; }

  // Records the pause, runs `on_sleep` (a test may request a stop there),
  // and lets the whole pause pass unless a stop is requested by then.
  bool sleep_for(std::chrono::nanoseconds pause, std::stop_token stop) override {
    sleeps.push_back(pause);
    if (on_sleep) on_sleep(pause);
    if (stop.stop_requested()) return false;
    advance(pause);
    return true;
  }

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

  std::vector<std::chrono::nanoseconds> sleeps;
  std::function<void(std::chrono::nanoseconds)> on_sleep;

 private:
  std::chrono::system_clock::time_point wall_;
  std::chrono::steady_clock::time_point monotonic_{};
};

}  // namespace orbilane
