// Sidereal (Lahiri) longitudes of the five visible planets, the Moon's mean
// node and the ascendant, from mean Keplerian elements and sidereal time.
// Pure functions of a Julian Day (UT, no delta-T); no allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orbilane {

// The planets that come from orbital elements, in the order the position table
// lists them.
enum class KeplerPlanet : std::uint8_t { mars, mercury, jupiter, venus, saturn };
inline constexpr std::size_t KEPLER_PLANET_COUNT = 5;

// General precession in longitude from J2000.0 to the date, degrees. The
// orbital elements are referred to the fixed equinox of J2000.0 while the
// ayanamsa is measured from the equinox of the date, so the planets need this
// to land in the same frame as the Sun, the Moon and the ascendant.
double precession_since_j2000_deg(double centuries_from_j2000);

// The Lahiri ayanamsa that every sidereal longitude here subtracts, in
// degrees: the planet base (AYANAMSA_PLANET_BASE_DEG, 23.853 at J2000.0), a
// thousandth of a degree above the one of the Sun and the Moon.
double planet_ayanamsa(double julian_day);

// Sidereal longitude in [0, 360) of each Kepler planet, indexed by KeplerPlanet.
using KeplerLongitudes = std::array<double, KEPLER_PLANET_COUNT>;
KeplerLongitudes sidereal_planet_longitudes(double julian_day);

struct KeplerPositions {
  KeplerLongitudes longitude_deg{};
  // True when the geocentric longitude decreases over the next 72 minutes.
  std::array<bool, KEPLER_PLANET_COUNT> retrograde{};
};
KeplerPositions kepler_positions(double julian_day);

// Sidereal longitude of the Moon's mean ascending node (Rahu); Ketu lies
// opposite.
double rahu_longitude(double julian_day);

// The tropical ascendant for a local sidereal time, the obliquity of the
// ecliptic and a geographic latitude, all in degrees; result in [0, 360).
double tropical_ascendant(double local_sidereal_time_deg, double obliquity_deg,
                          double latitude_deg);

// Sidereal ascendant at a place (degrees, north and east positive).
double ascendant_longitude(double julian_day, double latitude_deg, double longitude_deg);

}  // namespace orbilane
