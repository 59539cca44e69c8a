// The five limbs of the day (Tithi, two Karanas, Nakshatra, Yoga) and the two
// signs: which ones are current at the reference sunrise, and when each ends.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "astronomy/sun_moon.h"
#include "astronomy/utc_date_time.h"
#include "panchang/end_time_search.h"
#include "panchang/panchang_tables.h"

namespace orbilane {

inline constexpr std::int64_t LIMB_WINDOW_HOURS = 30;
inline constexpr std::int64_t KARANA_WINDOW_HOURS = 18;
// The second Karana's search starts a little after the first one ends, so that
// it does not stop at once on the boundary just passed.
inline constexpr std::int64_t SECOND_KARANA_DELAY_MINUTES = 5;
// Far enough back that the Moon (about 13 degrees a day) is still in the
// previous Nakshatra.
inline constexpr std::int64_t NAKSHATRA_START_LOOKBACK_HOURS = 28;

struct LimbIndices {
  std::size_t tithi = 0;      // 0..29
  std::size_t karana = 0;     // 0..59
  std::size_t karana2 = 0;    // 0..59, the one after `karana`
  std::size_t nakshatra = 0;  // 0..26
  std::size_t yoga = 0;       // 0..26
  std::size_t sun_sign = 0;   // 0..11
  std::size_t moon_sign = 0;  // 0..11

  bool operator==(const LimbIndices&) const = default;
};

// floor(angle / span) of a non-negative angle, reduced modulo `count`.
inline std::size_t angle_index(double angle_deg, double span_deg, std::size_t count) {
  return static_cast<std::size_t>(std::floor(angle_deg / span_deg)) % count;
}

inline LimbIndices limb_indices(const SiderealSunMoon& sky) {
  LimbIndices indices;
  indices.tithi = angle_index(sky.elongation_deg, TITHI_SPAN_DEG, TITHI_COUNT);
  indices.karana = angle_index(sky.elongation_deg, KARANA_SPAN_DEG, KARANA_COUNT);
  indices.karana2 = (indices.karana + 1) % KARANA_COUNT;
  indices.nakshatra = angle_index(sky.moon_longitude_deg, NAKSHATRA_SPAN_DEG, NAKSHATRA_COUNT);
  indices.yoga = angle_index(normalize_degrees(sky.sun_longitude_deg + sky.moon_longitude_deg),
                             YOGA_SPAN_DEG, YOGA_COUNT);
  indices.sun_sign = angle_index(sky.sun_longitude_deg, SIGN_SPAN_DEG, SIGN_COUNT);
  indices.moon_sign = angle_index(sky.moon_longitude_deg, SIGN_SPAN_DEG, SIGN_COUNT);
  return indices;
}

struct LimbTimes {
  LimbIndices indices;
  double elongation_deg = 0.0;  // at the reference sunrise
  UtcDateTime tithi_end;
  UtcDateTime karana_end;
  UtcDateTime karana2_end;
  UtcDateTime nakshatra_start;  // when the Moon entered the Nakshatra current at sunrise
  UtcDateTime nakshatra_end;
  UtcDateTime yoga_end;
};

// The Sun and Moon series as the limb searches read them.
struct SeriesSky {
  SiderealSunMoon at(UtcDateTime t) const { return sidereal_sun_moon(t); }
  double elongation(UtcDateTime t) const { return elongation_at(t); }
  double moon_longitude(UtcDateTime t) const { return moon_longitude_at(t); }
  double yoga_sum(UtcDateTime t) const { return yoga_sum_at(t); }
};

// The limbs current at `reference_sunrise` and their end times. `Sky` offers
// at(t) -> SiderealSunMoon and the three search angles elongation(t),
// moon_longitude(t) and yoga_sum(t), all in degrees (SeriesSky in the engine,
// synthetic skies in tests).
template <typename Sky>
LimbTimes find_limb_times(UtcDateTime reference_sunrise, const Sky& sky) {
  const auto elongation = [&sky](UtcDateTime t) { return sky.elongation(t); };
  const auto moon_longitude = [&sky](UtcDateTime t) { return sky.moon_longitude(t); };
  const auto yoga_sum = [&sky](UtcDateTime t) { return sky.yoga_sum(t); };

  const SiderealSunMoon at_sunrise = sky.at(reference_sunrise);
  LimbTimes times;
  times.indices = limb_indices(at_sunrise);
  times.elongation_deg = at_sunrise.elongation_deg;
  const LimbIndices& i = times.indices;

  times.tithi_end =
      find_limb_end(elongation, reference_sunrise,
                    static_cast<double>(i.tithi + 1) * TITHI_SPAN_DEG, LIMB_WINDOW_HOURS);
  times.karana_end =
      find_limb_end(elongation, reference_sunrise,
                    static_cast<double>(i.karana + 1) * KARANA_SPAN_DEG, KARANA_WINDOW_HOURS);
  times.karana2_end = find_limb_end(
      elongation, add_minutes(times.karana_end, SECOND_KARANA_DELAY_MINUTES),
      static_cast<double>(i.karana2) * KARANA_SPAN_DEG + KARANA_SPAN_DEG, KARANA_WINDOW_HOURS);
  times.nakshatra_end =
      find_limb_end(moon_longitude, reference_sunrise,
                    static_cast<double>(i.nakshatra + 1) * NAKSHATRA_SPAN_DEG, LIMB_WINDOW_HOURS);
  times.yoga_end =
      find_limb_end(yoga_sum, reference_sunrise, static_cast<double>(i.yoga + 1) * YOGA_SPAN_DEG,
                    LIMB_WINDOW_HOURS);
  times.nakshatra_start =
      find_limb_end(moon_longitude, add_hours(reference_sunrise, -NAKSHATRA_START_LOOKBACK_HOURS),
                    static_cast<double>(i.nakshatra) * NAKSHATRA_SPAN_DEG, LIMB_WINDOW_HOURS);
  return times;
}

}  // namespace orbilane
