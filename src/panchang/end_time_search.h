// When does a steadily growing angle (elongation, Moon longitude, yoga sum)
// next reach a boundary? One routine serves every limb and the Varjyam start.
#pragma once

#include <cstdint>

#include "astronomy/sun_moon.h"
#include "astronomy/utc_date_time.h"

namespace orbilane {

// A boundary closer than this ahead of the starting value counts as reached.
inline constexpr double END_SEARCH_REACHED_DEG = 1e-5;
// A step whose advance lands this far past the boundary is a wrap-around of the
// angle, not a crossing: the fastest limb moves about 15 degrees an hour.
inline constexpr double END_SEARCH_BAND_DEG = 45.0;
inline constexpr int END_SEARCH_BISECTION_STEPS = 20;

// The first whole-second instant within `window_hours` after `start` at which
// `angle_at` (degrees, any range; UtcDateTime -> double) has advanced from its
// value at `start` to `boundary_deg`. An hourly scan brackets the crossing and
// bisection narrows it to under two seconds. With no crossing in the window,
// the bisection runs over the whole window, so the result always lies in it.
template <typename AngleAt>
UtcDateTime find_limb_end(const AngleAt& angle_at, UtcDateTime start, double boundary_deg,
                          std::int64_t window_hours) {
  const double start_angle = angle_at(start);
  const double target = normalize_degrees(boundary_deg);
  const double diff = normalize_degrees(target - start_angle);
  if (diff < END_SEARCH_REACHED_DEG) return start;

  UtcDateTime lo = start;
  UtcDateTime hi = add_hours(start, window_hours);
  UtcDateTime cursor = start;
  for (std::int64_t step = 0; step < window_hours; ++step) {
    const UtcDateTime next = add_hours(cursor, 1);
    const double advance = normalize_degrees(angle_at(next) - start_angle);
    if (diff <= advance && advance < diff + END_SEARCH_BAND_DEG) {
      lo = cursor;
      hi = next;
      break;
    }
    cursor = next;
  }

  for (int step = 0; step < END_SEARCH_BISECTION_STEPS; ++step) {
    const std::int64_t gap = difference_seconds(hi, lo);
    if (gap < 2) break;
    const UtcDateTime mid = add_seconds(lo, gap / 2);
    const double advance = normalize_degrees(angle_at(mid) - start_angle);
    if (diff > advance) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return hi;
}

}  // namespace orbilane
