// Waiting for an instant of the wall clock without polling. A sleep of hours
// must still notice when the user or NTP sets the clock, so the wait also
// ends when the wall clock is set.
#pragma once

#include <chrono>
#include <cstdint>
#include <stop_token>

namespace orbilane {

enum class AlarmWake : std::uint8_t {
  // The wait is over: the instant came (or, where the system cannot arm a
  // wall-clock timer, a bounded pause passed). The caller reads the clock
  // again either way.
  reached,
  // The wall clock was set while waiting.
  clock_set,
  // The stop was requested.
  stopped,
};

class WallClockAlarm {
 public:
  virtual ~WallClockAlarm() = default;
  // Sleeps until the wall clock reads `when` (returns at once when it already
  // does), the wall clock is set, or `stop` is requested.
  virtual AlarmWake wait_until(std::chrono::system_clock::time_point when,
                               std::stop_token stop) = 0;
};

// The alarm of the running system.
WallClockAlarm& system_wall_clock_alarm();

}  // namespace orbilane
