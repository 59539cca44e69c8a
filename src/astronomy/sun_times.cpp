/*
 * Solves the sunrise equation twice: first with the Sun's position at 12h UT of the date, then
 * once more for each event with the position at its own first estimate. Times are minutes from 0h
 * UT, so far from Greenwich they may be negative or exceed 1440 and fall on a neighbouring date.
 * Each of the three hour-angle steps can end the calculation with a PolarDayError. The moonrise
 * estimate shares only the rounding helper and starts from a sunset handed to it.
 */
#include "astronomy/sun_times.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "astronomy/angles.h"
#include "astronomy/sun_moon.h"

namespace orbilane {
namespace {

// Indexed by the numeric value of SunriseDefinition, so the order must follow the enum and the
// value must be 0 to 3.
constexpr std::array<double, 4> ZENITH_DEG{90.787, 90.5667, 90.2667, 90.0};

// floor or trunc already applied; a NaN becomes 0 and values beyond the
// signed 64-bit range saturate.
std::int64_t saturating_seconds(double whole) {
  if (std::isnan(whole)) return 0;
  // 2^63 is exact as a double while the largest int64 is not, hence >= here; casting a value out
  // of range would be undefined.
  if (whole >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (whole < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(whole);
}

// Hour angle of rising/setting in degrees, or the polar failure it meets.
struct HourAngle {
  double degrees = 0.0;
  std::optional<bool> midnight_sun;  // set when the test fails
};

// With latitude and declination both 0 and a zenith of 90.787, cos_h is cos(90.787°) and the hour
// angle 90.787°, a day of about 726 minutes.
HourAngle hour_angle(double cos_zenith, double declination, double phi) {
  const double cos_h = (cos_zenith - std::sin(declination) * std::sin(phi)) /
                       (std::cos(declination) * std::cos(phi));
  // Below -1 the Sun stays above the chosen horizon all day, above 1 it stays below; acos has no
  // answer for either.
  if (cos_h < -1.0) return HourAngle{0.0, true};
  if (cos_h > 1.0) return HourAngle{0.0, false};
  return HourAngle{std::acos(cos_h) * RAD_TO_DEG, std::nullopt};
}

double centuries_at_minutes(double jd0, double minutes) {
  return julian_centuries(jd0 + minutes / 1440.0);
}

// Floor, not truncation, so negative minutes also round to the earlier second: -0.51 minutes is
// -30.6 s and becomes -31.
UtcDateTime at_minutes_of(CivilDate date, double minutes) {
  return add_seconds(midnight_of(date), saturating_seconds(std::floor(minutes * 60.0)));
}

}  // namespace

double zenith_degrees(SunriseDefinition definition) {
  return ZENITH_DEG[static_cast<std::size_t>(definition)];
}

std::string PolarDayError::message() const {
  const std::string date_text = format_civil_date(date);
  if (midnight_sun) return "No sunset on " + date_text + " at this latitude (polar midnight sun).";
  return "No sunrise on " + date_text + " at this latitude (polar night).";
}

SunTimesResult sun_times(CivilDate date, SunriseDefinition definition, double latitude_deg,
                         double longitude_deg, double offset_minutes) {
  const double cos_zenith = std::cos(zenith_degrees(definition) * DEG_TO_RAD);
  const double jd0 = julian_day_at_midnight(date);
  const double t_noon = julian_centuries(jd0 + 0.5);
  const EotDeclination noon = solar_eot_declination(t_noon);

  const double phi = latitude_deg * DEG_TO_RAD;
  // At a pole the divisor in hour_angle all but vanishes. Latitude and declination of the same
  // sign then mean the Sun is up: 90 x 0.4 is positive, so midnight sun.
  if (std::fabs(std::cos(phi) * std::cos(noon.declination_rad)) < 1e-12) {
    return PolarDayError{date, latitude_deg * noon.declination_rad >= 0.0};
  }
  const HourAngle h0 = hour_angle(cos_zenith, noon.declination_rad, phi);
  if (h0.midnight_sun) return PolarDayError{date, *h0.midnight_sun};

  // The Earth turns one degree in 4 minutes. At 77° east with an hour angle of 90° and no equation
  // of time, rising is 720 - 4 x 167 = 52 minutes and setting 772.
  const double rise0 = 720.0 - 4.0 * (longitude_deg + h0.degrees) - noon.equation_of_time_minutes;
  const double set0 = 720.0 - 4.0 * (longitude_deg - h0.degrees) - noon.equation_of_time_minutes;

  const EotDeclination at_rise = solar_eot_declination(centuries_at_minutes(jd0, rise0));
  const HourAngle h1 = hour_angle(cos_zenith, at_rise.declination_rad, phi);
  if (h1.midnight_sun) return PolarDayError{date, *h1.midnight_sun};

  const EotDeclination at_set = solar_eot_declination(centuries_at_minutes(jd0, set0));
  const HourAngle h2 = hour_angle(cos_zenith, at_set.declination_rad, phi);
  if (h2.midnight_sun) return PolarDayError{date, *h2.midnight_sun};

  // The offset enters only here, so it moves the reported times and not the moments at which the
  // Sun's position is taken.
  const double sunrise_minutes = 720.0 - 4.0 * (longitude_deg + h1.degrees) -
                                 at_rise.equation_of_time_minutes + offset_minutes;
  const double sunset_minutes =
      720.0 - 4.0 * (longitude_deg - h2.degrees) - at_set.equation_of_time_minutes + offset_minutes;

  SunTimes times{at_minutes_of(date, sunrise_minutes), at_minutes_of(date, sunset_minutes)};
  // Near the polar limit both hour angles approach 0 and the two times can meet; a day is added to
  // keep sunset later than sunrise.
  if (times.sunset <= times.sunrise) times.sunset = add_seconds(times.sunset, 86400);
  return times;
}

MoonRiseSet estimate_moonrise_moonset(UtcDateTime sunset, double elongation_deg) {
  // An elongation of 180° gives an age of about 14.765 days and 54 minutes after sunset; 0° gives
  // about -691, a rising before that sunset.
  const double minutes = (elongation_deg / 12.1907 - 14.765) * 50.47 + 54.0;
  const UtcDateTime moonrise = add_seconds(sunset, saturating_seconds(std::trunc(minutes * 60.0)));
  return MoonRiseSet{moonrise, add_minutes(moonrise, 856)};
}

}  // namespace orbilane
