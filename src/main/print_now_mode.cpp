#include <variant>

#include "astronomy/engine_config.h"
#include "export/ticker.h"
#include "hora/hora_day.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"

namespace orbilane {

// The list form of the ticker for the present instant, whatever the status
// item would show, on the computed (uncalibrated) sunrise and sunset.
int print_now_mode(const PrintContext& context) {
  const EngineConfig config = engine_config(context.settings);
  const UtcDateTime now = present_instant(context);

  const HoraDayResult result = present_hora_day(now, config);
  if (const auto* error = std::get_if<PolarDayError>(&result)) {
    return report_polar_day(context, *error);
  }
  const HoraDay& day = std::get<HoraDay>(result);
  const HoraPosition position = find_hora_position(day, now);
  return print_text(context,
                    ticker_text(position, day.zone, ticker_options(context.settings, false)));
}

}  // namespace orbilane
