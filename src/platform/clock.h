// The two clocks of the running system behind one interface, so the frame
// loop, the ticker, the sound logic and the worker threads can be driven by
// tests without sleeping.
#pragma once

#include <chrono>
#include <stop_token>

namespace orbilane {

class Clock {
 public:
  virtual ~Clock() = default;
  // The wall clock: it jumps when the user or NTP sets the time, and moves on
  // while the machine sleeps.
  virtual std::chrono::system_clock::time_point wall_now() const = 0;
  // The monotonic clock: never set, and it stands still while the machine
  // sleeps. Comparing the two reveals a jump or a sleep.
  virtual std::chrono::steady_clock::time_point monotonic_now() const = 0;
  // Waits `pause` of monotonic time, or less when `stop` is requested
  // meanwhile. Returns false when it was cut short by `stop`.
  virtual bool sleep_for(std::chrono::nanoseconds pause, std::stop_token stop = {}) = 0;
};

// The clocks of the running system.
Clock& system_clock_source();

}  // namespace orbilane
