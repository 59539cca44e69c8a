#include <variant>

#include "astronomy/engine_config.h"
#include "export/day_schedule_export.h"
#include "hora/clock_text.h"
#include "hora/hora_day.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"

namespace orbilane {

// The plain-text schedule of the date, at the computed sunrise and sunset
// (no calibration).
int print_date_mode(const PrintContext& context, CivilDate date) {
  const EngineConfig config = engine_config(context.settings);
  const HoraDayResult day = build_hora_day_uncalibrated(date, config);
  if (const auto* error = std::get_if<PolarDayError>(&day)) {
    return report_polar_day(context, *error);
  }
  return print_text(context,
                    day_schedule_text(std::get<HoraDay>(day), context.settings.location_name,
                                      clock_24h_of(context.settings.clock_format)));
}

}  // namespace orbilane
