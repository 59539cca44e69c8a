// Telling a set clock or a sleep from time passing: between two looks the
// wall clock moved differently from the monotonic one. The frame loop and
// the watch modes both recompute their schedule after such a jump.
#pragma once

#include <chrono>
#include <optional>

#include "platform/clock.h"

namespace orbilane {

// A wall-clock move that the monotonic clock did not see, beyond this, is a
// jump (the system slept or the time was set). Smaller ones are the two
// clocks' own drift and the time between reading one and the other.
inline constexpr std::chrono::milliseconds CLOCK_JUMP_LIMIT{2000};

// One look at the clocks.
struct ClockLook {
  std::chrono::system_clock::time_point wall;
  // How far the wall clock moved beyond the time that passed since the
  // previous look; only beyond CLOCK_JUMP_LIMIT either way.
  std::optional<std::chrono::milliseconds> jump;
};

class ClockJumpDetector {
 public:
  ClockJumpDetector() = default;
  // The first readings, which the first look compares against.
  explicit ClockJumpDetector(const Clock& clock)
      : wall_(clock.wall_now()), monotonic_(clock.monotonic_now()) {}

  ClockLook look(const Clock& clock) {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    const auto wall = clock.wall_now();
    const auto monotonic = clock.monotonic_now();
    // Both clocks count instants, so a new system time zone alone moves
    // neither.
    const auto beyond = duration_cast<milliseconds>(wall - wall_) -
                        duration_cast<milliseconds>(monotonic - monotonic_);
    wall_ = wall;
    monotonic_ = monotonic;
    if (std::chrono::abs(beyond) <= CLOCK_JUMP_LIMIT) return {wall, std::nullopt};
    return {wall, beyond};
  }

  // The wall time of the latest reading.
  std::chrono::system_clock::time_point wall() const { return wall_; }

 private:
  std::chrono::system_clock::time_point wall_;
  std::chrono::steady_clock::time_point monotonic_;
};

}  // namespace orbilane
