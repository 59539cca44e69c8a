// A queue that other threads append to and the frame loop drains.
#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace orbilane {

template <typename Event>
class EventQueue {
 public:
  void push(Event event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  std::vector<Event> drain() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<Event> events_;
};

}  // namespace orbilane
