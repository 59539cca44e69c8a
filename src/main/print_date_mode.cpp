/*
 * Prints the schedule of one given date, as text or as a JSON object. The settings become an
 * engine configuration, from which the day is built; the result holds either a day or a polar-day
 * error, and the error is reported before any schedule is formatted. Both forms are made from the
 * same built day, so they differ in presentation and not in computation.
 */
#include <variant>

#include "astronomy/engine_config.h"
#include "export/day_schedule_export.h"
#include "hora/clock_text.h"
#include "hora/hora_day.h"
#include "main/json_output.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"

namespace orbilane {
namespace {

// Instants are written in the day's own zone. The single zone abbreviation is the one in force at
// sunrise, even if the offset changes before the next sunrise.
Json day_schedule_json(const HoraDay& day, const AppSettings& settings,
                       const EngineConfig& config) {
  // Starting from an explicit array makes a day without horas give [] instead of null.
  Json horas = Json::array();
  for (const Hora& hora : day.horas) horas.push_back(hora_json(hora, day.zone));
  return Json{{"date", format_date(day.date)},
              {"weekday", weekday_abbreviation(day.weekday)},
              {"location", location_json(settings, config)},
              {"zone_abbreviation", zone_abbreviation(day.sunrise, day.zone)},
              {"sunrise", instant_json(day.sunrise, day.zone)},
              {"sunset", instant_json(day.sunset, day.zone)},
              {"next_sunrise", instant_json(day.next_sunrise, day.zone)},
              {"day_hora_seconds", day.day_hora_seconds},
              {"night_hora_seconds", day.night_hora_seconds},
              {"horas", std::move(horas)}};
}

}  // namespace

// The plain-text schedule of the date, at the computed sunrise and sunset
// (no calibration).
int print_date_mode(const PrintContext& context, CivilDate date, OutputFormat format) {
  const EngineConfig config = engine_config(context.settings);
  const bool json = format == OutputFormat::json;
  const HoraDayResult result = build_hora_day_uncalibrated(date, config);
  // `error`, like `day` below, points into `result`, which must therefore outlive both.
  if (const auto* error = std::get_if<PolarDayError>(&result)) {
    return json ? report_polar_day_json(context, *error) : report_polar_day(context, *error);
  }
  const HoraDay& day = std::get<HoraDay>(result);
  if (json) return print_json(context, day_schedule_json(day, context.settings, config));
  return print_text(context, day_schedule_text(day, context.settings.location_name,
                                               clock_24h_of(context.settings.clock_format)));
}

}  // namespace orbilane
