/*
 * Gives the places of the Sun and Moon from truncated series, and the time helpers they rest on. A
 * date becomes a Julian Day, then centuries from J2000.0, which feed polynomials for the mean
 * angles and sums of sines for the corrections. solar_eot_declination stays in the tropical frame,
 * while sidereal_sun_moon subtracts the ayanamsa; the three functions after it each pick or
 * combine its results.
 */
#include "astronomy/sun_moon.h"

#include <algorithm>
#include <cmath>

#include "astronomy/angles.h"

namespace orbilane {
namespace {

// Every series argument is formed in degrees and converted at the sine, so
// "sin 3M" is sin((3 x M) in radians).
double sin_deg(double degrees) {
  return std::sin(degrees * DEG_TO_RAD);
}
double cos_deg(double degrees) {
  return std::cos(degrees * DEG_TO_RAD);
}

// Left unnormalised: sidereal_sun_moon reduces it to one turn, solar_eot_declination uses it as it
// is.
double solar_mean_anomaly(double t) {
  return 357.52911 + 35999.05029 * t - 0.0001537 * (t * t);
}

double solar_mean_longitude(double t) {
  return normalize_degrees(280.46646 + 36000.76983 * t + 0.0003032 * (t * t));
}

double omega_deg(double t) {
  return 125.04 - 1934.136 * t;
}

// Apparent longitude of the Sun for a given mean anomaly (normalised or not,
// as each caller's formula has it); not normalised.
double solar_apparent_longitude(double t, double l0, double m) {
  // Equation of the centre, the Sun's lead over its mean place. At t = 0 and m = 90 it is 1.914602
  // - 0.000289 = 1.914313 degrees.
  const double c = (1.914602 - 0.004817 * t - 0.000014 * (t * t)) * sin_deg(m) +
                   (0.019993 - 0.000101 * t) * sin_deg(2.0 * m) + 0.000289 * sin_deg(3.0 * m);
  return l0 + c - 0.00569 - 0.00478 * sin_deg(omega_deg(t));
}

// Takes the Sun's mean anomaly from the caller, so both bodies are computed from the same value.
// The mean angles are reduced to one turn before they are combined, as they pass through over a
// thousand turns per century.
double moon_tropical_longitude(double t, double m) {
  const double l_prime = normalize_degrees(218.3164477 + 481267.88123421 * t - 0.0015786 * (t * t));
  const double d = normalize_degrees(297.8501921 + 445267.1114034 * t - 0.0018819 * (t * t));
  const double mp = normalize_degrees(134.9633964 + 477198.8675055 * t + 0.0087414 * (t * t));
  const double f = normalize_degrees(93.272095 + 483202.0175233 * t - 0.0036539 * (t * t));
  const double longitude =
      l_prime + 6.288774 * sin_deg(mp) + 1.274027 * sin_deg(2.0 * d - mp) +
      0.658314 * sin_deg(2.0 * d) + 0.213618 * sin_deg(2.0 * mp) - 0.185116 * sin_deg(m) -
      0.114332 * sin_deg(2.0 * f) + 0.058793 * sin_deg(2.0 * d - 2.0 * mp) +
      0.057066 * sin_deg(2.0 * d - m - mp) + 0.053322 * sin_deg(2.0 * d + mp) +
      0.045758 * sin_deg(2.0 * d - m) - 0.040923 * sin_deg(m - mp) - 0.03472 * sin_deg(d) -
      0.030383 * sin_deg(m + mp) + 0.015327 * sin_deg(2.0 * d - 2.0 * f) -
      0.012528 * sin_deg(mp + 2.0 * f) + 0.01098 * sin_deg(mp - 2.0 * f) - 0.0235;
  return normalize_degrees(longitude);
}

}  // namespace

double normalize_degrees(double degrees) {
  // fmod keeps the sign of its input: -30 stays -30 and then becomes 330. A NaN fails both tests
  // and is returned as NaN.
  double r = std::fmod(degrees, 360.0);
  if (r < 0.0) r += 360.0;
  // A remainder of -1e-14 plus 360 rounds to 360 itself; callers index tables
  // by the angle, so keep the promised [0, 360).
  if (r >= 360.0) r = 0.0;
  return r;
}

double julian_day_at_midnight(CivilDate date) {
  double y = date.year;
  double m = date.month;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year.
  if (date.month <= 2) {
    y = y - 1.0;
    m = m + 12.0;
  }
  // floor, not truncation, so that years before 0 round the right way. For 2000-01-01, y = 1999
  // and m = 13 give a = 19, b = -13 and 2452653 + 428 + 1 - 13 - 1524.5 = 2451544.5. The half is
  // there because Julian Days begin at noon.
  const double a = std::floor(y / 100.0);
  const double b = 2.0 - a + std::floor(a / 4.0);
  return std::floor(365.25 * (y + 4716.0)) + std::floor(30.6001 * (m + 1.0)) + date.day + b -
         1524.5;
}

double julian_day(UtcDateTime instant) {
  // Noon is 43200 / 86400 = 0.5, so 2000-01-01 12:00 gives 2451545.0.
  return julian_day_at_midnight(instant.date) + instant.seconds_of_day / 86400.0;
}

double julian_centuries(double julian_day) {
  return (julian_day - J2000_JULIAN_DAY) / 36525.0;
}

EotDeclination solar_eot_declination(double t) {
  const double l0 = solar_mean_longitude(t);
  const double m = solar_mean_anomaly(t);
  const double lambda = solar_apparent_longitude(t, l0, m);
  const double omega = omega_deg(t);
  // Obliquity nested as degrees, minutes and seconds of arc: at t = 0, 21.448 / 60 + 26 =
  // 26.35747, and that / 60 + 23 = 23.43929.
  const double e0 =
      23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - 0.001813 * t))) / 60.0) / 60.0;
  const double e = e0 + 0.00256 * cos_deg(omega);
  const double declination = std::asin(std::clamp(sin_deg(e) * sin_deg(lambda), -1.0, 1.0));
  const double ecc = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double tan_half = std::tan(e / 2.0 * DEG_TO_RAD);
  const double y = tan_half * tan_half;
  const double l0_rad = l0 * DEG_TO_RAD;
  const double m_rad = m * DEG_TO_RAD;
  const double eot_rad = y * std::sin(2.0 * l0_rad) - 2.0 * ecc * std::sin(m_rad) +
                         4.0 * ecc * y * std::sin(m_rad) * std::cos(2.0 * l0_rad) -
                         0.5 * (y * y) * std::sin(4.0 * l0_rad) -
                         1.25 * (ecc * ecc) * std::sin(2.0 * m_rad);
  // The Earth turns one degree in four minutes, so the equation of time is in minutes; the
  // declination stays in radians.
  return EotDeclination{4.0 * (eot_rad * RAD_TO_DEG), declination};
}

double lahiri_ayanamsa(double days_from_j2000, double base_deg) {
  return base_deg + AYANAMSA_RATE_DEG_PER_DAY * days_from_j2000;
}

SiderealSunMoon sidereal_sun_moon(UtcDateTime instant) {
  const double d = julian_day(instant) - J2000_JULIAN_DAY;
  const double t = d / 36525.0;
  const double m = normalize_degrees(solar_mean_anomaly(t));
  const double lambda = normalize_degrees(solar_apparent_longitude(t, solar_mean_longitude(t), m));
  const double moon = moon_tropical_longitude(t, m);
  const double ayanamsa = lahiri_ayanamsa(d, AYANAMSA_SUN_MOON_BASE_DEG);
  // The elongation needs no ayanamsa, which would cancel out. A Moon at 10 and a Sun at 350 give
  // -340, normalised to 20.
  return SiderealSunMoon{normalize_degrees(lambda - ayanamsa), normalize_degrees(moon - ayanamsa),
                         normalize_degrees(moon - lambda)};
}

double elongation_at(UtcDateTime instant) {
  return sidereal_sun_moon(instant).elongation_deg;
}

double moon_longitude_at(UtcDateTime instant) {
  return sidereal_sun_moon(instant).moon_longitude_deg;
}

double yoga_sum_at(UtcDateTime instant) {
  const SiderealSunMoon p = sidereal_sun_moon(instant);
  // In a sum the ayanamsa does not cancel but counts twice, so the sidereal longitudes are
  // required. 200 + 250 = 450 becomes 90.
  return normalize_degrees(p.sun_longitude_deg + p.moon_longitude_deg);
}

}  // namespace orbilane
