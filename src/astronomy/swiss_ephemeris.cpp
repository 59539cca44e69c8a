#include "astronomy/swiss_ephemeris.h"

#include <swephexp.h>

#include <cmath>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

namespace orbilane {
namespace {

// Debian's swe-basic-data puts its files here (the pkg-config variable
// ephedir of swe.pc, passed in by the build).
#ifndef ORBILANE_SWE_EPHE_DIR
#define ORBILANE_SWE_EPHE_DIR "/usr/share/libswe/ephe"
#endif

constexpr double SWE_UNIX_EPOCH_JD = 2440587.5;
constexpr double SWE_SECONDS_PER_DAY = 86400.0;
// The standard atmosphere of the library's own rise and set examples and of
// swetest: what the refraction at the horizon is reckoned with.
constexpr double ATMOSPHERIC_PRESSURE_HPA = 1013.25;
constexpr double ATMOSPHERIC_TEMPERATURE_C = 15.0;
// The Moon rises about 50 minutes later each day, so within two days there is
// a rising unless it stays above or below the horizon.
constexpr double MOONRISE_SEARCH_DAYS = 2.0;

// The library's ephemeris flag: its files when it finds them, otherwise it
// falls back to the built-in Moshier theory by itself.
constexpr std::int32_t EPHEMERIS = SEFLG_SWIEPH;
constexpr std::int32_t SIDEREAL = EPHEMERIS | SEFLG_SIDEREAL;

// The library's state: the folder it reads and the sidereal mode. Both are
// set before the first call and again after the folder changes; every caller
// is on the computing thread (see the header), so no lock guards them.
struct LibraryState {
  std::string folder = ORBILANE_SWE_EPHE_DIR;
  bool prepared = false;
};

LibraryState& library_state() {
  static LibraryState state;
  return state;
}

void prepare_library() {
  LibraryState& state = library_state();
  if (state.prepared) return;
  // An explicit folder: the library's built-in search path starts with the
  // working directory, where a stray file must not change the results.
  swe_set_ephe_path(state.folder.c_str());
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0.0, 0.0);
  state.prepared = true;
}

double julian_day_ut(UtcDateTime instant) {
  return SWE_UNIX_EPOCH_JD + (static_cast<double>(unix_seconds(instant)) +
                              static_cast<double>(instant.nanoseconds) * 1e-9) /
                                 SWE_SECONDS_PER_DAY;
}

UtcDateTime nearest_second(double julian_day) {
  return from_unix_seconds(static_cast<std::int64_t>(
      std::llround((julian_day - SWE_UNIX_EPOCH_JD) * SWE_SECONDS_PER_DAY)));
}

// The library's body numbers, indexed by PreciseBody.
constexpr std::array<std::int32_t, PRECISE_BODY_COUNT> BODY_CODES{
    SE_SUN, SE_MOON, SE_MARS, SE_MERCURY, SE_JUPITER, SE_VENUS, SE_SATURN, SE_MEAN_NODE,
};

// Sidereal apparent longitude and, with SEFLG_SPEED, its daily motion. Its
// files cover 1800 to 2400 and its Moshier theory 3000 BC to AD 3000; the
// callers keep to that span (swiss_ephemeris_covers), so the error branch only
// guards against a library that fails all the same.
PreciseLongitude sidereal_longitude(double jd_ut, PreciseBody body, std::int32_t extra_flags) {
  prepare_library();
  std::array<double, 6> result{};
  std::array<char, AS_MAXCH> error{};
  const std::int32_t code = BODY_CODES[static_cast<std::size_t>(body)];
  if (swe_calc_ut(jd_ut, code, SIDEREAL | extra_flags, result.data(), error.data()) < 0) {
    return {};
  }
  return {normalize_degrees(result[0]), result[3]};
}

double sun_longitude_at_jd(double jd_ut) {
  return sidereal_longitude(jd_ut, PreciseBody::sun, 0).longitude_deg;
}
double moon_longitude_at_jd(double jd_ut) {
  return sidereal_longitude(jd_ut, PreciseBody::moon, 0).longitude_deg;
}

// The span of the built-in Moshier theory (the library's MOSHPLEPH_START and
// MOSHPLEPH_END), less the days a day's searches reach before and after.
constexpr double FIRST_COVERED_JD = 625000.5 + 5.0;
constexpr double LAST_COVERED_JD = 2818000.5 - 5.0;

// The rise and set flags of each sunrise definition, in code order.
constexpr std::array<std::int32_t, 4> HORIZON_FLAGS{
    0,                                          // upper limb, refraction
    SE_BIT_DISC_CENTER,                         // disc centre, refraction
    SE_BIT_NO_REFRACTION,                       // upper limb, geometric
    SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION,  // disc centre, geometric
};

// The library looks about a day ahead for a rising or setting and reports
// none when that stretch holds none; far from the equator the next one can
// lie further, so the search starts again a quarter of a day later.
constexpr double CROSSING_RETRY_DAYS = 0.25;

// The first rising or setting after `start_jd` and no more than `span_days`
// after it, or nothing when the body stays above or below the horizon that
// long.
std::optional<double> next_crossing(double start_jd, double span_days, std::int32_t body,
                                    std::int32_t event, std::int32_t horizon_flags,
                                    double latitude_deg, double longitude_deg) {
  prepare_library();
  std::array<double, 3> place{longitude_deg, latitude_deg, 0.0};
  std::array<char, AS_MAXCH> error{};
  for (double from = start_jd; from < start_jd + span_days; from += CROSSING_RETRY_DAYS) {
    double found = 0.0;
    const std::int32_t status =
        swe_rise_trans(from, body, nullptr, EPHEMERIS, event | horizon_flags, place.data(),
                       ATMOSPHERIC_PRESSURE_HPA, ATMOSPHERIC_TEMPERATURE_C, &found, error.data());
    if (status != 0 || !(found > start_jd)) continue;
    if (found - start_jd > span_days) return std::nullopt;
    return found;
  }
  return std::nullopt;
}

// Whether the Sun's centre is above the horizon at the instant.
bool sun_above_horizon(double jd_ut, double latitude_deg, double longitude_deg) {
  prepare_library();
  std::array<double, 6> position{};
  std::array<char, AS_MAXCH> error{};
  if (swe_calc_ut(jd_ut, SE_SUN, EPHEMERIS, position.data(), error.data()) < 0) return false;
  std::array<double, 3> place{longitude_deg, latitude_deg, 0.0};
  std::array<double, 3> horizontal{};
  swe_azalt(jd_ut, SE_ECL2HOR, place.data(), ATMOSPHERIC_PRESSURE_HPA, ATMOSPHERIC_TEMPERATURE_C,
            position.data(), horizontal.data());
  return horizontal[1] > 0.0;
}

UtcDateTime shifted(double julian_day, double offset_minutes) {
  return nearest_second(julian_day + offset_minutes / 1440.0);
}

}  // namespace

PrecisePositions precise_positions(UtcDateTime instant, double latitude_deg, double longitude_deg) {
  const double jd = julian_day_ut(instant);
  PrecisePositions positions;
  for (std::size_t k = 0; k < PRECISE_BODY_COUNT; ++k) {
    positions.bodies[k] = sidereal_longitude(jd, static_cast<PreciseBody>(k), SEFLG_SPEED);
  }
  prepare_library();
  std::array<double, 13> cusps{};
  std::array<double, 10> angles{};
  // Equal houses: only the ascendant is read, and unlike the quadrant
  // systems they exist at every latitude.
  swe_houses_ex(jd, SEFLG_SIDEREAL, latitude_deg, longitude_deg, 'E', cusps.data(), angles.data());
  positions.ascendant_deg = normalize_degrees(angles[0]);
  std::array<char, AS_MAXCH> error{};
  double ayanamsa = 0.0;
  swe_get_ayanamsa_ex_ut(jd, EPHEMERIS, &ayanamsa, error.data());
  positions.ayanamsa_deg = ayanamsa;
  return positions;
}

SiderealSunMoon precise_sidereal_sun_moon(UtcDateTime instant) {
  const double jd = julian_day_ut(instant);
  const double sun = sun_longitude_at_jd(jd);
  const double moon = moon_longitude_at_jd(jd);
  return {sun, moon, normalize_degrees(moon - sun)};
}

double precise_elongation_at(UtcDateTime instant) {
  const double jd = julian_day_ut(instant);
  return normalize_degrees(moon_longitude_at_jd(jd) - sun_longitude_at_jd(jd));
}

double precise_moon_longitude_at(UtcDateTime instant) {
  return moon_longitude_at_jd(julian_day_ut(instant));
}

double precise_yoga_sum_at(UtcDateTime instant) {
  const double jd = julian_day_ut(instant);
  return normalize_degrees(sun_longitude_at_jd(jd) + moon_longitude_at_jd(jd));
}

SunTimesResult precise_sun_times(CivilDate date, SunriseDefinition definition, double latitude_deg,
                                 double longitude_deg, double offset_minutes) {
  const std::int32_t flags = HORIZON_FLAGS[static_cast<std::size_t>(definition) % 4];
  // The date as the place's mean solar time counts it, as the series do.
  const double local_midnight = julian_day_ut(midnight_of(date)) - longitude_deg / 360.0;
  const auto rise =
      next_crossing(local_midnight, 1.0, SE_SUN, SE_CALC_RISE, flags, latitude_deg, longitude_deg);
  if (!rise) {
    const bool up_at_noon = sun_above_horizon(local_midnight + 0.5, latitude_deg, longitude_deg);
    return PolarDayError{date, up_at_noon};
  }
  const auto set =
      next_crossing(*rise, 1.0, SE_SUN, SE_CALC_SET, flags, latitude_deg, longitude_deg);
  if (!set) return PolarDayError{date, true};
  return SunTimes{shifted(*rise, offset_minutes), shifted(*set, offset_minutes)};
}

std::optional<MoonRiseSet> precise_moonrise_moonset(UtcDateTime after, double latitude_deg,
                                                    double longitude_deg) {
  const double start = julian_day_ut(after);
  const auto rise = next_crossing(start, MOONRISE_SEARCH_DAYS, SE_MOON, SE_CALC_RISE, 0,
                                  latitude_deg, longitude_deg);
  if (!rise) return std::nullopt;
  const auto set = next_crossing(*rise, MOONRISE_SEARCH_DAYS, SE_MOON, SE_CALC_SET, 0, latitude_deg,
                                 longitude_deg);
  if (!set) return std::nullopt;
  return MoonRiseSet{nearest_second(*rise), nearest_second(*set)};
}

bool swiss_ephemeris_covers(UtcDateTime instant) {
  const double jd = julian_day_ut(instant);
  return jd >= FIRST_COVERED_JD && jd <= LAST_COVERED_JD;
}

std::string swiss_ephemeris_description() {
  prepare_library();
  std::array<char, AS_MAXCH> version{};
  swe_version(version.data());
  std::array<double, 6> result{};
  std::array<char, AS_MAXCH> error{};
  // J2000.0: inside the range of the basic files.
  const std::int32_t used = swe_calc_ut(2451545.0, SE_MOON, EPHEMERIS, result.data(), error.data());
  if (used >= 0 && (used & SEFLG_SWIEPH) != 0) {
    return fmt::format("Swiss Ephemeris {} (ephemeris files in {})", version.data(),
                       library_state().folder);
  }
  return fmt::format("Swiss Ephemeris {} (built-in Moshier ephemeris; no ephemeris files found)",
                     version.data());
}

SiderealSunMoon PreciseSky::at(UtcDateTime t) const {
  const double s = sun(t);
  const double m = moon(t);
  return {s, m, normalize_degrees(m - s)};
}

double PreciseSky::elongation(UtcDateTime t) const {
  return normalize_degrees(moon(t) - sun(t));
}

double PreciseSky::moon_longitude(UtcDateTime t) const {
  return moon(t);
}

double PreciseSky::yoga_sum(UtcDateTime t) const {
  return normalize_degrees(sun(t) + moon(t));
}

PreciseSky::Seen& PreciseSky::seen_at(UtcDateTime t) const {
  // A day's searches visit a few hundred instants at most: a straight look
  // through them costs far less than one call of the library.
  for (Seen& seen : seen_) {
    if (seen.instant == t) return seen;
  }
  return seen_.emplace_back(Seen{t, std::nullopt, std::nullopt});
}

double PreciseSky::sun(UtcDateTime t) const {
  Seen& seen = seen_at(t);
  if (!seen.sun) seen.sun = sun_longitude_at_jd(julian_day_ut(t));
  return *seen.sun;
}

double PreciseSky::moon(UtcDateTime t) const {
  Seen& seen = seen_at(t);
  if (!seen.moon) seen.moon = moon_longitude_at_jd(julian_day_ut(t));
  return *seen.moon;
}

void use_ephemeris_folder(const std::string& folder) {
  LibraryState& state = library_state();
  state.folder = folder;
  state.prepared = false;
}

}  // namespace orbilane
