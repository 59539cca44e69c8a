// The one place that chooses between the closed-form series and the Swiss
// Ephemeris for the quantities both can give.
#pragma once

#include "astronomy/sun_times.h"
#include "core/app_settings.h"

namespace orbilane {

// Sunrise and sunset of the date under the chosen calculation; the same
// arguments and the same PolarDayError either way.
SunTimesResult sun_times(CivilDate date, SunriseDefinition definition, double latitude_deg,
                         double longitude_deg, double offset_minutes, Calculation calculation);

}  // namespace orbilane
