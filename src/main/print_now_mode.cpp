#include <ostream>

#include "astronomy/engine_config.h"
#include "hora/hora_day.h"
#include "main/print_modes.h"
#include "ui/ticker.h"

namespace orbilane {
namespace {

// Writes the polar message and returns nullptr, or returns the day.
const HoraDay* day_or_report(const HoraDayResult& result, std::ostream& err) {
  if (const auto* error = std::get_if<PolarDayError>(&result)) {
    err << error->message() << '\n';
    return nullptr;
  }
  return &std::get<HoraDay>(result);
}

}  // namespace

// The list form of the ticker for the present instant, whatever the status
// item would show, on the computed (uncalibrated) sunrise and sunset.
int print_now_mode(const PrintContext& context) {
  const EngineConfig config = engine_config(context.settings);
  const UtcDateTime now = from_time_point(context.now);

  HoraDayResult result = build_hora_day_uncalibrated(vedic_date_of(now, config), config);
  const HoraDay* day = day_or_report(result, context.err);
  if (day == nullptr) return 1;

  // Where the zone's calendar date and the solar day disagree (far from the
  // zone's meridian), the date found may not cover the instant: one step to
  // the neighbouring date settles it.
  if (now < day->sunrise) {
    result = build_hora_day_uncalibrated(previous_date(day->date), config);
  } else if (now >= day->next_sunrise) {
    result = build_hora_day_uncalibrated(next_date(day->date), config);
  }
  day = day_or_report(result, context.err);
  if (day == nullptr) return 1;

  const HoraPosition position = find_hora_position(*day, now);
  context.out << ticker_text(position, day->zone, ticker_options(context.settings, false)) << '\n';
  return 0;
}

}  // namespace orbilane
