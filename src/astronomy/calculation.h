// The one place that chooses between the closed-form series and the Swiss
// Ephemeris for the quantities both can give.
#pragma once

#include "astronomy/sun_times.h"
#include "core/app_settings.h"

namespace orbilane {

// The calculation that serves an instant: the Swiss Ephemeris (its files, or
// its built-in Moshier theory) covers 3000 BC to AD 3000; beyond that the
// built-in formulas, which give an answer for any date, serve also when the
// precise calculation was asked for.
Calculation calculation_for(Calculation wanted, UtcDateTime instant);

// Sunrise and sunset of the date under the chosen calculation; the same
// arguments and the same PolarDayError either way.
SunTimesResult sun_times(CivilDate date, SunriseDefinition definition, double latitude_deg,
                         double longitude_deg, double offset_minutes, Calculation calculation);

}  // namespace orbilane
