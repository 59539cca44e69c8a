/*
 * Finds the hora and sub-hora running at the present instant and prints them, as ticker text or as
 * one JSON object that holds the same ticker string. The instant is taken once, then used to
 * choose the day, to find the position in it and to fill the JSON.
 */
#include <variant>

#include "astronomy/engine_config.h"
#include "export/ticker.h"
#include "hora/clock_text.h"
#include "hora/hora_day.h"
#include "main/json_output.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"

namespace orbilane {

// The list form of the ticker for the present instant, whatever the status
// item would show, on the computed (uncalibrated) sunrise and sunset.
int print_now_mode(const PrintContext& context, OutputFormat format) {
  const EngineConfig config = engine_config(context.settings);
  const UtcDateTime now = present_instant(context);
  const bool json = format == OutputFormat::json;

  const HoraDayResult result = present_hora_day(now, config);
  // The result holds either an error or a day, so the error has to be dealt with first:
  // std::get<HoraDay> below would throw on it.
  if (const auto* error = std::get_if<PolarDayError>(&result)) {
    return json ? report_polar_day_json(context, *error) : report_polar_day(context, *error);
  }
  const HoraDay& day = std::get<HoraDay>(result);
  const HoraPosition position = find_hora_position(day, now);
  const std::string ticker =
      ticker_text(position, day.zone, ticker_options(context.settings, false));
  if (!json) return print_text(context, ticker);
  return print_json(context, Json{{"instant", instant_json(now, day.zone)},
                                  {"location", location_json(context.settings, config)},
                                  {"date", format_date(day.date)},
                                  {"hora", hora_json(position.hora, day.zone)},
                                  {"sub_hora", sub_hora_json(position.sub_hora, day.zone)},
                                  {"ticker", ticker}});
}

}  // namespace orbilane
