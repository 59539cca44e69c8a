// Synthetic skies for the Panchang tests: angles that grow at constant rates
// from known values at an origin instant, so every crossing time is known in
// closed form.
#pragma once

#include <cstdint>

#include "astronomy/sun_moon.h"
#include "astronomy/utc_date_time.h"

namespace orbilane::testing {

inline double days_since(UtcDateTime t, UtcDateTime origin) {
  return static_cast<double>(difference_seconds(t, origin)) / 86400.0;
}

// One angle: start + rate x elapsed, in degrees (not normalised).
struct LinearAngle {
  UtcDateTime origin;
  double start_deg = 0.0;
  double rate_deg_per_hour = 0.0;

  double operator()(UtcDateTime t) const {
    return start_deg + rate_deg_per_hour * (days_since(t, origin) * 24.0);
  }
};

// Sidereal Sun and Moon moving uniformly; the defaults are close to the real
// mean motions (1 and 13.2 degrees a day, elongation 12.2 a day).
struct LinearSky {
  UtcDateTime origin;
  double sun_deg = 0.0;
  double moon_deg = 0.0;
  double sun_deg_per_day = 1.0;
  double moon_deg_per_day = 13.2;

  SiderealSunMoon at(UtcDateTime t) const {
    const double days = days_since(t, origin);
    const double sun = sun_deg + sun_deg_per_day * days;
    const double moon = moon_deg + moon_deg_per_day * days;
    return {normalize_degrees(sun), normalize_degrees(moon), normalize_degrees(moon - sun)};
  }
  double elongation(UtcDateTime t) const { return at(t).elongation_deg; }
  double moon_longitude(UtcDateTime t) const { return at(t).moon_longitude_deg; }
  double yoga_sum(UtcDateTime t) const {
    const SiderealSunMoon s = at(t);
    return normalize_degrees(s.sun_longitude_deg + s.moon_longitude_deg);
  }

  double elongation_deg_per_day() const { return moon_deg_per_day - sun_deg_per_day; }
};

// Seconds after the origin at which an angle growing at `deg_per_day` has
// advanced by `advance_deg`.
inline double seconds_to_advance(double advance_deg, double deg_per_day) {
  return advance_deg / deg_per_day * 86400.0;
}

}  // namespace orbilane::testing
