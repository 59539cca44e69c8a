// How a thread other than the frame loop's hands over a result: it puts the
// result where the frame loop looks (a queue, the shared update state), then
// wakes the loop, in that order, so that the frame the wake starts sees it.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "app/event_queue.h"
#include "platform/loop_waker.h"

namespace orbilane {

class LoopPost {
 public:
  explicit LoopPost(LoopWaker& waker) : waker_(&waker) {}

  // Runs `post`, then wakes the loop.
  template <typename Post>
  void operator()(Post&& post) const {
    std::forward<Post>(post)();
    waker_->wake();
  }

  // A sink that pushes each item into `queue`, then wakes the loop.
  template <typename Item>
  std::function<void(Item)> into(std::shared_ptr<EventQueue<Item>> queue) const {
    return [queue = std::move(queue), post = *this](Item item) {
      post([&] { queue->push(std::move(item)); });
    };
  }

  // For a thread whose result is already where the loop looks (the shared
  // update state, a flag): the wake alone.
  std::function<void()> wake() const {
    return [waker = waker_] { waker->wake(); };
  }

 private:
  LoopWaker* waker_;
};

}  // namespace orbilane
