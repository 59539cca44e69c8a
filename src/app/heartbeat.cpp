#include "app/heartbeat.h"

#include <system_error>
#include <utility>

namespace orbilane {

Heartbeat::Heartbeat(Clock& clock, std::function<void()> wake, std::chrono::milliseconds period) {
  // Without the thread a hidden window still wakes at every Sub-Hora change.
  try {
    thread_ = std::jthread([&clock, wake = std::move(wake), period](std::stop_token stop) {
      while (clock.sleep_for(period, stop)) wake();
    });
  } catch (const std::system_error&) {
  }
}

Heartbeat::~Heartbeat() {
  stop();
}

void Heartbeat::stop() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace orbilane
