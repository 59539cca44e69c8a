// The precise calculation: positions, the ascendant and rise and set times
// from the Swiss Ephemeris, in the same shapes the closed-form series give.
//
// Every function is a pure function of its arguments as far as a caller can
// see. Inside, the Swiss Ephemeris keeps process-wide state (open ephemeris
// files, the sidereal mode, caches) and is not thread-safe: call these only
// from the one thread that computes (the GUI thread, or a command-line mode's
// only thread).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/civil_date.h"
#include "astronomy/sun_moon.h"
#include "astronomy/sun_times.h"
#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"

namespace orbilane {

// The bodies of the position table that the ephemeris gives, in table order
// after the ascendant.
enum class PreciseBody : std::size_t {
  sun,
  moon,
  mars,
  mercury,
  jupiter,
  venus,
  saturn,
  mean_node,
};
inline constexpr std::size_t PRECISE_BODY_COUNT = 8;

struct PreciseLongitude {
  double longitude_deg = 0.0;      // sidereal (Lahiri), [0, 360)
  double speed_deg_per_day = 0.0;  // negative while retrograde
};

// Everything the position table needs at one instant and place.
struct PrecisePositions {
  std::array<PreciseLongitude, PRECISE_BODY_COUNT> bodies{};
  double ascendant_deg = 0.0;  // sidereal, [0, 360)
  double ayanamsa_deg = 0.0;   // Lahiri, of the date
};

PrecisePositions precise_positions(UtcDateTime instant, double latitude_deg, double longitude_deg);

// Sidereal apparent longitudes of the Sun and the Moon and their elongation,
// each in [0, 360).
SiderealSunMoon precise_sidereal_sun_moon(UtcDateTime instant);
double precise_elongation_at(UtcDateTime instant);
double precise_moon_longitude_at(UtcDateTime instant);
double precise_yoga_sum_at(UtcDateTime instant);

// Sunrise and sunset of the civil date at the place, to the nearest second,
// moved by `offset_minutes`: the first rising after the local mean midnight
// that opens the date and the first setting after it. The four definitions
// choose the upper limb or the disc centre, with or without refraction. A
// Sun that does not rise, or does not set, within a day gives the same
// PolarDayError as the series.
SunTimesResult precise_sun_times(CivilDate date, SunriseDefinition definition, double latitude_deg,
                                 double longitude_deg, double offset_minutes);

// The first moonrise after `after` and the first moonset after that rise
// (upper limb, with refraction), to the nearest second. Nothing when the
// Moon does not rise within two days, as happens near the poles.
std::optional<MoonRiseSet> precise_moonrise_moonset(UtcDateTime after, double latitude_deg,
                                                    double longitude_deg);

// Whether the library can compute the instant and the days around it that a
// day's searches reach (its Moshier theory spans 3000 BC to AD 3000).
bool swiss_ephemeris_covers(UtcDateTime instant);

// Which ephemeris answers: "Swiss Ephemeris 2.10.03 (ephemeris files in
// /usr/share/libswe/ephe)" or "Swiss Ephemeris 2.10.03 (built-in Moshier
// ephemeris; no ephemeris files found)".
std::string swiss_ephemeris_description();

// Where the ephemeris files are looked for: the folder of Debian's
// swe-basic-data unless this names another one (the library's own
// environment variable SE_EPHE_PATH, when set, overrides both). Meant for
// tests that show the built-in fallback.
void use_ephemeris_folder(const std::string& folder);

// The Sun and the Moon as the limb searches read them (the series' SeriesSky
// in panchang/limbs.h offers the same). The searches of one day ask for many
// of the same instants, since every limb scans the same hours from sunrise,
// so each longitude is asked of the library once per instant. One object
// serves one day's searches.
class PreciseSky {
 public:
  SiderealSunMoon at(UtcDateTime t) const;
  double elongation(UtcDateTime t) const;
  double moon_longitude(UtcDateTime t) const;
  double yoga_sum(UtcDateTime t) const;

 private:
  struct Seen {
    UtcDateTime instant;
    std::optional<double> sun;
    std::optional<double> moon;
  };
  Seen& seen_at(UtcDateTime t) const;
  double sun(UtcDateTime t) const;
  double moon(UtcDateTime t) const;

  mutable std::vector<Seen> seen_;
};

}  // namespace orbilane
