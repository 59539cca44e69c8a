/*
 * Builds the Hora schedule and the panchang of one date and prints them as a single post, or
 * reports a polar day instead.
 */
#include <variant>

#include "astronomy/engine_config.h"
#include "export/day_schedule_export.h"
#include "hora/clock_text.h"
#include "hora/hora_day.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"
#include "panchang/panchang_day.h"

namespace orbilane {

// The post for the present instant, on the calibrated schedule of its Vedic
// date.
int social_post_mode(const PrintContext& context) {
  const AppSettings& settings = context.settings;
  const EngineConfig config = engine_config(settings);
  const UtcDateTime now = present_instant(context);
  const CivilDate date = day_to_build(context, config, std::nullopt);
  const HoraDayResult day = build_hora_day(date, config);
  // Must precede the std::get below, which throws when the result holds the error.
  if (const auto* error = std::get_if<PolarDayError>(&day)) {
    return report_polar_day(context, *error);
  }
  // Takes the same date and config as the schedule, so both parts of the post describe one day.
  const PanchangDay panchang = compute_panchang(date, config, settings.clock_format);
  return print_text(context,
                    social_post_text(std::get<HoraDay>(day), panchang, now, settings.location_name,
                                     clock_24h_of(settings.clock_format)));
}

}  // namespace orbilane
