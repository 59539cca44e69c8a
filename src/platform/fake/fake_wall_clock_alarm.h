// An alarm for tests, on a FakeClock: a wait records its instant and by
// default lets the clocks run on to it at once. A test can script what
// happens during a wait instead (a clock set by hand, a stop request).
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/wall_clock_alarm.h"

namespace orbilane {

class FakeWallClockAlarm final : public WallClockAlarm {
 public:
  explicit FakeWallClockAlarm(FakeClock& clock) : clock_(clock) {}

  AlarmWake wait_until(std::chrono::system_clock::time_point when, std::stop_token stop) override {
    waits.push_back(when);
    if (stop.stop_requested()) return AlarmWake::stopped;
    if (on_wait) return on_wait(when);
    if (when > clock_.wall_now()) clock_.advance(when - clock_.wall_now());
    return AlarmWake::reached;
  }

  std::vector<std::chrono::system_clock::time_point> waits;
  // Replaces the default run to `when`; returns how the wait ended.
  std::function<AlarmWake(std::chrono::system_clock::time_point when)> on_wait;

 private:
  FakeClock& clock_;
};

}  // namespace orbilane
