#include <variant>

#include "astronomy/engine_config.h"
#include "export/pine_script_export.h"
#include "hora/hora_day.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"

namespace orbilane {

// The indicator for the calibrated schedule of the date, or of the present
// Vedic date without one.
int pine_script_mode(const PrintContext& context, std::optional<CivilDate> date) {
  const EngineConfig config = engine_config(context.settings);
  const HoraDayResult day = build_hora_day(day_to_build(context, config, date), config);
  if (const auto* error = std::get_if<PolarDayError>(&day)) {
    return report_polar_day(context, *error);
  }
  return print_text(context,
                    pine_script_text(std::get<HoraDay>(day), context.settings.location_name));
}

}  // namespace orbilane
