// Angle units and the reference epoch shared by the solar, lunar and planetary
// theories. Every series converts with these same two factors, so results
// agree to the last bit wherever two theories meet.
#pragma once

#include <numbers>

namespace orbilane {

inline constexpr double DEG_TO_RAD = std::numbers::pi / 180.0;
inline constexpr double RAD_TO_DEG = 180.0 / std::numbers::pi;

// Julian Day of J2000.0 (2000-01-01 12:00 TT, read as UT: no delta-T here).
inline constexpr double J2000_JULIAN_DAY = 2451545.0;

}  // namespace orbilane
