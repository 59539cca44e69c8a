/*
 * Builds the ten-row position table for one instant. The selected date is first turned into an
 * instant, which together with the configured calculation decides between the Swiss Ephemeris and
 * the built-in formulas. Both paths send their longitudes through the same row builder, so sign,
 * degree, Nakshatra and pada are split alike whichever one ran. Rows are filled by fixed index,
 * and the header label is written from the same instant as the positions. Nothing is kept between
 * calls.
 */
#include "panchang/graha_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "astronomy/calculation.h"
#include "astronomy/planet_positions.h"
#include "astronomy/sun_moon.h"
#include "astronomy/swiss_ephemeris.h"
#include "hora/clock_text.h"
#include "panchang/limbs.h"
#include "panchang/panchang_tables.h"

namespace orbilane {
namespace {

// A pada is a quarter of a Nakshatra: 360 / 108 as the nearest double.
constexpr double PADA_SPAN_DEG = 3.3333333333333335;

// Indexed by month minus one, since civil months count from 1.
constexpr std::array<std::string_view, 12> MONTH_ABBREVIATIONS{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct GrahaBody {
  std::string_view short_name;
  std::string_view name;
};

constexpr GrahaBody ASCENDANT{"As", "Ascendant"};
constexpr GrahaBody SUN{"Su", "Sun"};
constexpr GrahaBody MOON{"Mo", "Moon"};
constexpr GrahaBody RAHU{"Ra", "Rahu"};
constexpr GrahaBody KETU{"Ke", "Ketu"};
// Indexed by KeplerPlanet, which follows the table order.
constexpr std::array<GrahaBody, KEPLER_PLANET_COUNT> KEPLER_BODIES{{
    {"Ma", "Mars"},
    {"Me", "Mercury"},
    {"Jp", "Jupiter"},
    {"Ve", "Venus"},
    {"Sa", "Saturn"},
}};

// A float-to-integer conversion that saturates at the bounds (and maps NaN to
// 0) instead of being undefined out of range.
template <typename Int>
Int saturating_floor(double value) {
  // Written as a negation so that NaN, which fails every comparison, returns here along with zero
  // and the negatives.
  if (!(value > 0.0)) return 0;
  const double floored = std::floor(value);
  // The bound is tested before the cast, because converting an out-of-range double to an integer
  // is undefined.
  if (floored >= static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::numeric_limits<Int>::max();
  }
  return static_cast<Int>(floored);
}

GrahaRow body_row(const GrahaBody& body, double sidereal_longitude_deg, bool retrograde,
                  bool is_ascendant = false) {
  return graha_row(body.short_name, body.name, sidereal_longitude_deg, retrograde, is_ascendant);
}

// Dates the label by the local calendar of `zone`, which can differ from the UTC date of the
// instant. 9 March 2025 gives "03(Mar)/09/2025" followed by the clock time.
std::string header_label(UtcDateTime instant, const ZoneId& zone, bool clock_24h) {
  const CivilDate local_date = zone.to_local(instant).date;
  return fmt::format("{:02}({})/{:02}/{} {}", local_date.month,
                     MONTH_ABBREVIATIONS[local_date.month - 1], local_date.day, local_date.year,
                     format_clock_time(instant, zone, clock_24h, false));
}

}  // namespace

// Splits one longitude twice, by sign and by Nakshatra. For 100.5 degrees the sign index is 3 with
// 10.5 degrees left over, shown as 10°30'; the Nakshatra index is 7 with about 7.17 degrees left
// over, which is past two padas and so gives pada 3.
GrahaRow graha_row(std::string_view short_name, std::string_view name,
                   double sidereal_longitude_deg, bool retrograde, bool is_ascendant) {
  const double x = sidereal_longitude_deg;
  GrahaRow row;
  row.short_name = short_name;
  row.name = name;
  row.sign_index = static_cast<unsigned>(angle_index(x, SIGN_SPAN_DEG, SIGN_COUNT));
  row.sign_name = SIGN_NAMES[row.sign_index];
  // Works in whole arc-minutes, rounded down, so that degrees and minutes come from one number.
  // 29.999 degrees into a sign makes 1799 minutes, shown as 29°59' and never as 30°0'.
  const std::uint32_t total_minutes =
      saturating_floor<std::uint32_t>(std::fmod(x, SIGN_SPAN_DEG) * 60.0);
  row.degrees = std::min<std::uint32_t>(total_minutes / 60, 29);
  row.minutes = total_minutes % 60;
  // Minutes are not padded: five degrees and three minutes read 5°3'.
  row.degree_text = fmt::format("{}°{}'", row.degrees, row.minutes);
  row.nakshatra_name = NAKSHATRAS[angle_index(x, NAKSHATRA_SPAN_DEG, NAKSHATRA_COUNT)].name;
  const std::uint8_t quarter =
      saturating_floor<std::uint8_t>(std::fmod(x, NAKSHATRA_SPAN_DEG) / PADA_SPAN_DEG);
  // The mask keeps the pada within 1..4 even if the division above rounds up to 4.
  row.pada = static_cast<std::uint8_t>((quarter & 3) + 1);
  row.retrograde = retrograde;
  row.is_ascendant = is_ascendant;
  return row;
}

UtcDateTime graha_instant(CivilDate selected_date, CivilDate current_vedic_date, UtcDateTime now,
                          const ZoneId& zone) {
  if (selected_date == current_vedic_date) return now;
  const LocalDateTime clock = zone.to_local(now);
  // The clock time is passed as seconds since local midnight: 14:30:05 becomes 52205.
  const LocalInstants resolved = zone.to_utc(
      LocalDateTime{selected_date, clock.hour() * 3600 + clock.minute() * 60 + clock.second(), 0});
  // A clock time that the selected date skips (a daylight-saving gap) has no
  // instant of its own; the present one is the nearest honest answer.
  if (resolved.count == 0) return now;
  return resolved.instants[0];
}

namespace {

// The loop in precise_graha_table casts k + 2 to a PreciseBody, so moving Mars or Saturn in that
// enum has to stop the build. Only the two ends are checked; the three planets between them must
// keep the order of KEPLER_BODIES.
static_assert(static_cast<std::size_t>(PreciseBody::mars) == 2 &&
                  static_cast<std::size_t>(PreciseBody::saturn) == 2 + KEPLER_PLANET_COUNT - 1,
              "the precise bodies list the five planets in the table's order after the Moon");

// Fills everything but the header label, which the caller adds because it needs the zone and the
// clock format.
GrahaTable precise_graha_table(UtcDateTime instant, double latitude, double longitude) {
  const PrecisePositions positions = precise_positions(instant, latitude, longitude);
  const auto body = [&positions](PreciseBody which) {
    return positions.bodies[static_cast<std::size_t>(which)];
  };
  GrahaTable table;
  table.rows[0] = body_row(ASCENDANT, positions.ascendant_deg, false, true);
  table.rows[1] = body_row(SUN, body(PreciseBody::sun).longitude_deg, false);
  table.rows[2] = body_row(MOON, body(PreciseBody::moon).longitude_deg, false);
  for (std::size_t k = 0; k < KEPLER_PLANET_COUNT; ++k) {
    // KeplerPlanet and PreciseBody list the five planets in the same order.
    const PreciseLongitude planet = body(static_cast<PreciseBody>(k + 2));
    // Motion is read from the sign of the daily speed; a speed of exactly zero counts as direct.
    table.rows[3 + k] =
        body_row(KEPLER_BODIES[k], planet.longitude_deg, planet.speed_deg_per_day < 0.0);
  }
  const double rahu = body(PreciseBody::mean_node).longitude_deg;
  table.rows[8] = body_row(RAHU, rahu, true);
  // Ketu lies opposite Rahu, and the sum is brought back below 360: Rahu at 200 puts Ketu at 20.
  table.rows[9] = body_row(KETU, normalize_degrees(rahu + 180.0), true);
  table.ayanamsa = positions.ayanamsa_deg;
  return table;
}

}  // namespace

GrahaTable compute_graha_table(CivilDate selected_date, CivilDate current_vedic_date,
                               UtcDateTime now, const EngineConfig& config,
                               ClockFormat clock_format) {
  const ZoneId& zone = config.zone;
  const bool clock_24h = clock_24h_of(clock_format);
  const UtcDateTime instant = graha_instant(selected_date, current_vedic_date, now, zone);
  // Decided for the instant the table describes, not for `now`, as the two can lie on different
  // dates.
  if (calculation_for(config.calculation, instant) == Calculation::precise) {
    GrahaTable table = precise_graha_table(instant, config.latitude, config.longitude);
    table.header_label = header_label(instant, zone, clock_24h);
    return table;
  }
  // The planets, the node, the ascendant and the ayanamsa take this Julian day, while the Sun and
  // Moon take the instant itself; both must stand for the same moment or the rows would disagree.
  const double jd = julian_day(instant);
  const SiderealSunMoon sun_moon = sidereal_sun_moon(instant);
  const KeplerPositions planets = kepler_positions(jd);
  const double rahu = rahu_longitude(jd);

  GrahaTable table;
  table.rows[0] =
      body_row(ASCENDANT, ascendant_longitude(jd, config.latitude, config.longitude), false, true);
  table.rows[1] = body_row(SUN, sun_moon.sun_longitude_deg, false);
  table.rows[2] = body_row(MOON, sun_moon.moon_longitude_deg, false);
  for (std::size_t k = 0; k < KEPLER_PLANET_COUNT; ++k) {
    // The five planets fill rows 3 to 7, between the Moon and Rahu.
    table.rows[3 + k] = body_row(KEPLER_BODIES[k], planets.longitude_deg[k], planets.retrograde[k]);
  }
  // The mean nodes always regress.
  table.rows[8] = body_row(RAHU, rahu, true);
  table.rows[9] = body_row(KETU, normalize_degrees(rahu + 180.0), true);
  table.header_label = header_label(instant, zone, clock_24h);
  table.ayanamsa = planet_ayanamsa(jd);
  return table;
}

}  // namespace orbilane
