// Julian Days and the low-precision solar and lunar series. Everything here is
// a few dozen floating-point operations with no allocation and no state, so
// searches may call it at every step. The formulas keep the order in which
// the references print them: results are compared to the last bit.
#pragma once

#include "astronomy/utc_date_time.h"

namespace orbilane {

// x mod 360 into [0, 360): fmod (which keeps the dividend's sign), plus 360
// when negative.
double normalize_degrees(double degrees);

// Julian Day of the instant (UT; no delta-T), always Gregorian (Meeus).
// Nanoseconds are ignored.
double julian_day(UtcDateTime instant);
// Julian Day of the date at 0h UT.
double julian_day_at_midnight(CivilDate date);

// Julian centuries from J2000.0 of a Julian Day.
double julian_centuries(double julian_day);

struct EotDeclination {
  double equation_of_time_minutes = 0.0;
  double declination_rad = 0.0;
};

// Equation of time and the Sun's declination (NOAA/Meeus low-accuracy theory)
// at T Julian centuries from J2000.0.
EotDeclination solar_eot_declination(double t_centuries);

// Lahiri ayanamsa, linear: base + rate x days from J2000.0. The rate is exactly
// 50.29 arc-seconds per Julian year.
inline constexpr double AYANAMSA_RATE_DEG_PER_DAY = 3.824625446802038e-05;
// Base at J2000.0 for the Sun and the Moon (and everything derived from them).
inline constexpr double AYANAMSA_SUN_MOON_BASE_DEG = 23.852;
// Base at J2000.0 for the planets and the ascendant.
inline constexpr double AYANAMSA_PLANET_BASE_DEG = 23.853;

double lahiri_ayanamsa(double days_from_j2000, double base_deg);

// Sidereal longitudes in degrees, each in [0, 360).
struct SiderealSunMoon {
  double sun_longitude_deg = 0.0;
  double moon_longitude_deg = 0.0;
  double elongation_deg = 0.0;  // Moon minus Sun
};

SiderealSunMoon sidereal_sun_moon(UtcDateTime instant);

// The three quantities the end-time searches follow.
double elongation_at(UtcDateTime instant);
double moon_longitude_at(UtcDateTime instant);
// normalize(sidereal Sun + sidereal Moon).
double yoga_sum_at(UtcDateTime instant);

}  // namespace orbilane
