/*
 * Finds where the planets, the lunar node and the ascendant stand in the sidereal zodiac. For the
 * planets, heliocentric_position places the Earth and each body in the J2000.0 ecliptic, the
 * difference of the two gives the direction seen from the Earth, and precession moves it to the
 * equinox of the date. The node and the ascendant start from that equinox and skip this step. All
 * of them subtract planet_ayanamsa last, so they share one zero point. Nothing is kept between
 * calls.
 */
#include "astronomy/planet_positions.h"

#include <cmath>

#include "astronomy/angles.h"
#include "astronomy/sun_moon.h"

namespace orbilane {
namespace {

// Exactly seven Newton steps: enough for Mercury's eccentricity, and a fixed
// count keeps the cost and the result independent of a tolerance.
constexpr int KEPLER_NEWTON_STEPS = 7;

// Offset of the motion sample: 72 minutes, long enough for a clear change in
// longitude and short enough to catch a station.
constexpr double MOTION_STEP_DAYS = 0.05;

// Mean elements at J2000.0 with their change per Julian century; angles in
// degrees, the semi-major axis in AU (it has no rate).
struct OrbitalElements {
  double semi_major_axis_au;
  double eccentricity;
  double eccentricity_rate;
  double inclination;
  double inclination_rate;
  double mean_longitude;
  // Counts whole turns: Mars moves 19140.3 degrees per century, about 53 revolutions.
  double mean_longitude_rate;
  // Longitude of perihelion, measured from the equinox by way of the node, not the argument of
  // perihelion; the code below subtracts the node where it needs the latter.
  double perihelion;
  double perihelion_rate;
  double node;
  double node_rate;
};

// The Earth-Moon barycentre stands in for the Earth.
constexpr OrbitalElements EARTH_ELEMENTS{1.00000011, 0.01671022, -0.00003804, 0.00005,
                                         -0.01294,   100.46435,  35999.37285, 102.94719,
                                         0.32256,    0.0,        0.0};

// Indexed by KeplerPlanet.
constexpr std::array<OrbitalElements, KEPLER_PLANET_COUNT> PLANET_ELEMENTS{{
    // Mars
    {1.52366231, 0.09341233, 0.00011902, 1.85061, -0.00707, 355.45332, 19140.29932, 336.04084,
     0.44441, 49.57854, -0.29257},
    // Mercury
    {0.38709893, 0.20563069, 0.00002527, 7.00487, -0.00595, 252.25084, 149472.67463, 77.45645,
     0.1594, 48.33167, -0.12534},
    // Jupiter
    {5.20336301, 0.04839266, -0.0001288, 1.3053, -0.00115, 34.40438, 3034.90567, 14.75385, 0.21253,
     100.55615, 0.17689},
    // Venus
    {0.72333199, 0.00677323, -0.00004938, 3.39471, -0.0008, 181.97973, 58517.81565, 131.53298,
     -0.00268, 76.68069, -0.27769},
    // Saturn
    {9.53707032, 0.0541506, -0.00036762, 2.48446, 0.0017, 49.94432, 1222.11379, 92.43194, -0.41897,
     113.71504, -0.25667},
}};

constexpr std::size_t index_of(KeplerPlanet planet) {
  return static_cast<std::size_t>(planet);
}

double radians(double degrees) {
  return degrees * DEG_TO_RAD;
}

// Position projected onto the ecliptic. The height above it is left out, as a longitude needs only
// x and y; the mean anomaly is kept for the Jupiter and Saturn correction.
struct EclipticPoint {
  double x_au;
  double y_au;
  double mean_anomaly_deg;
};

// Brings the elements to the date, solves Kepler's equation for the place in the orbit, then turns
// the orbit's plane into the ecliptic.
EclipticPoint heliocentric_position(const OrbitalElements& elements, double centuries) {
  const double a = elements.semi_major_axis_au;
  const double e = elements.eccentricity + elements.eccentricity_rate * centuries;
  const double inclination = elements.inclination + elements.inclination_rate * centuries;
  const double mean_longitude =
      normalize_degrees(elements.mean_longitude + elements.mean_longitude_rate * centuries);
  const double perihelion =
      normalize_degrees(elements.perihelion + elements.perihelion_rate * centuries);
  const double node = normalize_degrees(elements.node + elements.node_rate * centuries);

  // The difference may be negative: 10 - 77 = -67 becomes 293.
  const double mean_anomaly = normalize_degrees(mean_longitude - perihelion);
  const double m = radians(mean_anomaly);
  // Newton's method on E - e sin E - m = 0, starting at E = m. The divisor 1 - e cos E stays above
  // zero as long as e is below 1.
  double eccentric_anomaly = m;
  for (int step = 0; step < KEPLER_NEWTON_STEPS; ++step) {
    eccentric_anomaly =
        eccentric_anomaly - (eccentric_anomaly - e * std::sin(eccentric_anomaly) - m) /
                                (1.0 - e * std::cos(eccentric_anomaly));
  }

  // Subtracting e moves the origin from the ellipse's centre to the Sun. At perihelion this leaves
  // a * (1 - e), for Mercury 0.387 * 0.794 = 0.3075 AU.
  const double x_orbit = a * (std::cos(eccentric_anomaly) - e);
  const double y_orbit = a * std::sqrt(1.0 - e * e) * std::sin(eccentric_anomaly);
  const double true_anomaly = std::atan2(y_orbit, x_orbit);
  const double radius = std::hypot(x_orbit, y_orbit);

  // Angle from the ascending node to the planet. For Mars at J2000.0 the perihelion lies 336.04 -
  // 49.58 = 286.46 degrees past the node, and the true anomaly is added to that.
  const double u = radians(perihelion - node) + true_anomaly;
  const double n = radians(node);
  const double i = radians(inclination);
  // Rotates by the node's longitude; cos(i) foreshortens the part of the orbit at right angles to
  // the line of nodes.
  return {
      radius * (std::cos(n) * std::cos(u) - std::sin(n) * std::sin(u) * std::cos(i)),
      radius * (std::sin(n) * std::cos(u) + std::cos(n) * std::sin(u) * std::cos(i)),
      mean_anomaly,
  };
}

}  // namespace

double planet_ayanamsa(double julian_day) {
  return lahiri_ayanamsa(julian_day - J2000_JULIAN_DAY, AYANAMSA_PLANET_BASE_DEG);
}

double precession_since_j2000_deg(double centuries_from_j2000) {
  // One century gives 1.396971 + 0.0003086 = 1.39728 degrees; at J2000.0 it is zero.
  return 1.396971 * centuries_from_j2000 +
         0.0003086 * (centuries_from_j2000 * centuries_from_j2000);
}

KeplerLongitudes sidereal_planet_longitudes(double julian_day) {
  const double t = julian_centuries(julian_day);
  const double ayanamsa = planet_ayanamsa(julian_day);
  const double precession = precession_since_j2000_deg(t);

  const EclipticPoint earth = heliocentric_position(EARTH_ELEMENTS, t);
  std::array<EclipticPoint, KEPLER_PLANET_COUNT> bodies{};
  for (std::size_t k = 0; k < KEPLER_PLANET_COUNT; ++k) {
    bodies[k] = heliocentric_position(PLANET_ELEMENTS[k], t);
  }

  // The great inequality: the near 5:2 resonance of Jupiter and Saturn shifts
  // both by up to a fraction of a degree, beyond what mean elements carry.
  const double great_inequality =
      std::sin(radians(2.0 * bodies[index_of(KeplerPlanet::jupiter)].mean_anomaly_deg -
                       5.0 * bodies[index_of(KeplerPlanet::saturn)].mean_anomaly_deg - 67.6));
  // Starts at zero, so Mars, Mercury and Venus pass through uncorrected.
  std::array<double, KEPLER_PLANET_COUNT> correction{};
  // The signs are opposite: when one planet runs ahead of its mean motion the other falls behind,
  // Saturn by more.
  correction[index_of(KeplerPlanet::jupiter)] = -0.332 * great_inequality;
  correction[index_of(KeplerPlanet::saturn)] = 0.812 * great_inequality;

  KeplerLongitudes longitudes{};
  for (std::size_t k = 0; k < KEPLER_PLANET_COUNT; ++k) {
    // Earth's position is subtracted to look from the Earth; atan2 gives -180 to 180, hence the
    // normalising.
    const double geocentric = normalize_degrees(
        std::atan2(bodies[k].y_au - earth.y_au, bodies[k].x_au - earth.x_au) * RAD_TO_DEG);
    // At J2000.0 a geocentric longitude of 10 gives 10 + 0 - 23.853 = -13.853, normalised to
    // 346.147, before any correction.
    longitudes[k] = normalize_degrees(geocentric + precession + correction[k] - ayanamsa);
  }
  return longitudes;
}

KeplerPositions kepler_positions(double julian_day) {
  KeplerPositions positions;
  positions.longitude_deg = sidereal_planet_longitudes(julian_day);
  // A second full evaluation, so this costs twice as much as the longitudes alone.
  const KeplerLongitudes later = sidereal_planet_longitudes(julian_day + MOTION_STEP_DAYS);
  for (std::size_t k = 0; k < KEPLER_PLANET_COUNT; ++k) {
    double delta = later[k] - positions.longitude_deg[k];
    // Undoes the jump at 360: from 359.99 to 0.01 the raw difference is -359.98, which becomes
    // 0.02, forward motion. Without this each planet would seem retrograde as it crosses zero.
    if (delta > 180.0) {
      delta -= 360.0;
    } else if (delta < -180.0) {
      delta += 360.0;
    }
    positions.retrograde[k] = delta < 0.0;
  }
  return positions;
}

double rahu_longitude(double julian_day) {
  const double t = julian_centuries(julian_day);
  // The node moves backwards, one turn in about 18.6 years. It is already measured from the
  // equinox of the date, so no precession is added.
  const double mean_node = normalize_degrees(125.04452 - 1934.136261 * t + 0.0020708 * (t * t));
  return normalize_degrees(mean_node - planet_ayanamsa(julian_day));
}

double tropical_ascendant(double local_sidereal_time_deg, double obliquity_deg,
                          double latitude_deg) {
  const double theta = radians(local_sidereal_time_deg);
  const double eps = radians(obliquity_deg);
  const double phi = radians(latitude_deg);
  // atan2 with these signs picks the rising point rather than the setting one opposite: sidereal
  // time 0 at the equator gives 90. tan(phi) grows without bound towards the poles.
  return normalize_degrees(std::atan2(std::cos(theta), -std::sin(theta) * std::cos(eps) -
                                                           std::tan(phi) * std::sin(eps)) *
                           RAD_TO_DEG);
}

double ascendant_longitude(double julian_day, double latitude_deg, double longitude_deg) {
  const double d = julian_day - J2000_JULIAN_DAY;
  const double t = julian_centuries(julian_day);
  // d keeps its fraction of a day, which carries the time of day; the rate is above 360 because
  // the Earth turns slightly more than once in a solar day.
  const double gmst = normalize_degrees(280.46061837 + 360.98564736629 * d + 0.000387933 * (t * t));
  // East is positive: at J2000.0 and longitude -74.006 this is 280.461 - 74.006 = 206.455.
  const double local_sidereal_time = normalize_degrees(longitude_deg + gmst);
  // IAU 1980 mean obliquity, linear term only.
  const double obliquity = 23.4392911 - 0.0130042 * t;
  return normalize_degrees(tropical_ascendant(local_sidereal_time, obliquity, latitude_deg) -
                           planet_ayanamsa(julian_day));
}

}  // namespace orbilane
