// A thread that wakes the frame loop at a fixed period, so a hidden window
// still notices a sleep or a clock change within that period. It stops and
// is joined when the object goes, before the window toolkit shuts down (a
// wake-up racing the toolkit's shutdown is unsafe).
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/clock.h"

namespace orbilane {

inline constexpr std::chrono::seconds HEARTBEAT_PERIOD{5};

class Heartbeat {
 public:
  Heartbeat(Clock& clock, std::function<void()> wake, std::chrono::milliseconds period);
  ~Heartbeat();
  Heartbeat(const Heartbeat&) = delete;
  Heartbeat& operator=(const Heartbeat&) = delete;

  // Ends the thread; safe to call more than once.
  void stop();

 private:
  std::jthread thread_;
};

}  // namespace orbilane
