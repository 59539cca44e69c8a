#include "app/heartbeat.h"

#include <system_error>

namespace orbilane {

Heartbeat::Heartbeat(std::function<void()> wake, std::chrono::milliseconds period)
    : wake_(std::move(wake)), period_(period) {
  // Without the thread a hidden window still wakes at every Sub-Hora change.
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
  }
}

Heartbeat::~Heartbeat() {
  stop();
}

void Heartbeat::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stopped_changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Heartbeat::run() {
  std::unique_lock lock(mutex_);
  while (!stopped_changed_.wait_for(lock, period_, [this] { return stopped_; })) {
    wake_();
  }
}

}  // namespace orbilane
