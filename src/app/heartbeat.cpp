/*
 * Repeats a stoppable sleep and a wake on a worker that borrows `clock`, so the clock must outlive
 * it.
 */
#include "app/heartbeat.h"

#include <utility>

namespace orbilane {

Result<void> start_heartbeat(Workers& workers, Clock& clock, std::function<void()> wake,
                             std::chrono::milliseconds period) {
  return workers.start("heartbeat", [&clock, wake = std::move(wake), period](std::stop_token stop) {
    while (clock.sleep_for(period, stop)) wake();
  });
}

}  // namespace orbilane
