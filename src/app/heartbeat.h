// A worker that wakes the frame loop at a fixed period, so a hidden window
// still notices a sleep or a clock change within that period.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/workers.h"

namespace orbilane {

inline constexpr std::chrono::seconds HEARTBEAT_PERIOD{5};

// Starts the heartbeat on a worker of `workers`: `wake` after every full
// `period`, until the worker is stopped (which cuts the pause short). A
// failure when the worker cannot start; a hidden window then still wakes
// at every Sub-Hora change.
Result<void> start_heartbeat(Workers& workers, Clock& clock, std::function<void()> wake,
                             std::chrono::milliseconds period);

}  // namespace orbilane
