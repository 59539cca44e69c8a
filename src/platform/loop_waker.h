// Waking the window's event loop from another thread, so that the next frame
// sees what that thread has just posted (a queued event, a new update state).
#pragma once

namespace orbilane {

class LoopWaker {
 public:
  virtual ~LoopWaker() = default;
  // From any thread. Wakes that come close together may wake the loop once.
  virtual void wake() = 0;
  // From now on wakes do nothing: the window system is about to shut down,
  // and a wake racing its shutdown is unsafe.
  virtual void close() = 0;
};

}  // namespace orbilane
