/*
 * Routes each request to the precise or the built-in calculation, by the instant it is for.
 */
#include "astronomy/calculation.h"

#include "astronomy/swiss_ephemeris.h"

namespace orbilane {

Calculation calculation_for(Calculation wanted, UtcDateTime instant) {
  if (wanted == Calculation::precise && !swiss_ephemeris_covers(instant)) {
    return Calculation::standard;
  }
  return wanted;
}

SunTimesResult sun_times(CivilDate date, SunriseDefinition definition, double latitude_deg,
                         double longitude_deg, double offset_minutes, Calculation calculation) {
  // Midnight decides for the whole date, so sunrise and sunset come from the same method.
  if (calculation_for(calculation, midnight_of(date)) == Calculation::precise) {
    return precise_sun_times(date, definition, latitude_deg, longitude_deg, offset_minutes);
  }
  // Without the calculation argument this is the built-in overload, not a recursion.
  return sun_times(date, definition, latitude_deg, longitude_deg, offset_minutes);
}

}  // namespace orbilane
