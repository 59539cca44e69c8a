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

  HoraDayResult result = build_hora_day_uncalibrated(vedic_date_of(now, config), config);
  if (const auto* day = std::get_if<HoraDay>(&result)) {
    // Where the zone's calendar date and the solar day disagree (far from the
    // zone's meridian), the date found may not cover the instant: one step to
    // the neighbouring date settles it.
    if (now < day->sunrise) {
      result = build_hora_day_uncalibrated(previous_date(day->date), config);
    } else if (now >= day->next_sunrise) {
      result = build_hora_day_uncalibrated(next_date(day->date), config);
    }
  }
  if (const auto* error = std::get_if<PolarDayError>(&result)) {
    return report_polar_day(context, *error);
  }
  const HoraDay& day = std::get<HoraDay>(result);
  const HoraPosition position = find_hora_position(day, now);
  return print_text(context,
                    ticker_text(position, day.zone, ticker_options(context.settings, false)));
}

}  // namespace orbilane
