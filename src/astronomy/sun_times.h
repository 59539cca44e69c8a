// Sunrise and sunset (the NOAA sunrise equation with one refinement step per
// event) and the simple moonrise estimate.
#pragma once

#include <string>
#include <variant>

#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"

namespace orbilane {

// Zenith distance of the Sun's centre at rising and setting, in degrees. The
// first definition uses 90.787, not the 90.833 its label suggests.
double zenith_degrees(SunriseDefinition definition);

// Both with zero nanoseconds; sunset is always later than sunrise.
struct SunTimes {
  UtcDateTime sunrise;
  UtcDateTime sunset;

  bool operator==(const SunTimes&) const = default;
};

// The Sun does not cross the chosen horizon on `date` at the location.
struct PolarDayError {
  CivilDate date;
  bool midnight_sun = false;  // true: no sunset; false: no sunrise

  // "No sunrise on YYYY-MM-DD at this latitude (polar night)." or
  // "No sunset on YYYY-MM-DD at this latitude (polar midnight sun)."
  std::string message() const;

  bool operator==(const PolarDayError&) const = default;
};

using SunTimesResult = std::variant<SunTimes, PolarDayError>;

// Sunrise and sunset of the civil date, in UTC, moved by `offset_minutes`.
// Latitude and longitude in degrees, north and east positive.
SunTimesResult sun_times(CivilDate date, SunriseDefinition definition, double latitude_deg,
                         double longitude_deg, double offset_minutes);

struct MoonRiseSet {
  UtcDateTime moonrise;
  UtcDateTime moonset;
};

// From the Moon's age alone: it rises 54 minutes after sunset at an age of
// 14.765 days and 50.47 minutes later per further day; it sets 856 minutes
// after rising. No latitude, no search.
MoonRiseSet estimate_moonrise_moonset(UtcDateTime sunset, double elongation_deg);

}  // namespace orbilane
