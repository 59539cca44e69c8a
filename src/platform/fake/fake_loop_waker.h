// A loop waker for tests: counts the wakes it passes on, and runs `on_wake`
// at each, where a test looks at what the loop would find.
#pragma once

#include <atomic>
#include <functional>

#include "platform/loop_waker.h"

namespace orbilane {

class FakeLoopWaker final : public LoopWaker {
 public:
  void wake() override {
    if (closed) return;
    ++wakes;
    if (on_wake) on_wake();
  }
  void close() override { closed = true; }

  std::atomic<int> wakes{0};
  std::atomic<bool> closed{false};
  std::function<void()> on_wake;
};

}  // namespace orbilane
