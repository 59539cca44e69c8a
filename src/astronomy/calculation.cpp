#include "astronomy/calculation.h"

#include "astronomy/swiss_ephemeris.h"

namespace orbilane {

SunTimesResult sun_times(CivilDate date, SunriseDefinition definition, double latitude_deg,
                         double longitude_deg, double offset_minutes, Calculation calculation) {
  if (calculation == Calculation::precise) {
    return precise_sun_times(date, definition, latitude_deg, longitude_deg, offset_minutes);
  }
  return sun_times(date, definition, latitude_deg, longitude_deg, offset_minutes);
}

}  // namespace orbilane
