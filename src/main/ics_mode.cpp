#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "astronomy/engine_config.h"
#include "core/version.h"
#include "export/calendar_events.h"
#include "export/icalendar.h"
#include "hora/clock_text.h"
#include "hora/hora_day.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"
#include "panchang/panchang_day.h"
#include "platform/atomic_file.h"

namespace orbilane {
namespace {

// The range the user gets without naming its end: a month ahead.
constexpr std::int64_t DEFAULT_EXTRA_DAYS = 29;

Calendar build_calendar(const PrintContext& context, const CalendarRequest& request) {
  const EngineConfig config = engine_config(context.settings);
  const CivilDate from = day_to_build(context, config, request.from);
  const CivilDate to = request.to.value_or(add_days(from, DEFAULT_EXTRA_DAYS));
  const CalendarPlace place{context.settings.location_name, config.latitude, config.longitude,
                            config.zone.name()};
  const bool clock_24h = clock_24h_of(context.settings.clock_format);

  Calendar calendar;
  calendar.product_id = fmt::format("-//Orbilane//Orbilane {}//EN", CURRENT_VERSION);
  calendar.name = "Orbilane · " + context.settings.location_name;
  calendar.stamp = present_instant(context);
  for (CivilDate date = from; date <= to; date = add_days(date, 1)) {
    // The same calibrated day as the window and the panel item, so the
    // calendar and the ticker change at the same instants.
    const HoraDayResult result = build_hora_day(date, config);
    if (const auto* polar = std::get_if<PolarDayError>(&result)) {
      context.err << "orbilane: " << format_civil_date(date) << " skipped: " << polar->message()
                  << '\n';
      continue;
    }
    const HoraDay& day = std::get<HoraDay>(result);
    // The periods need the Panchang's own sunrise and Nakshatra; skip that
    // work when only the Horas are asked for.
    const MuhurtaPeriods periods =
        request.events == CalendarEventKinds::horas
            ? MuhurtaPeriods{}
            : panchang_instants(date, config.latitude, config.longitude).periods;
    auto events = day_calendar_events(day, periods, place, clock_24h, request.events);
    calendar.events.insert(calendar.events.end(), std::make_move_iterator(events.begin()),
                           std::make_move_iterator(events.end()));
  }
  return calendar;
}

}  // namespace

int ics_mode(const PrintContext& context, const CalendarRequest& request) {
  const std::string text = calendar_text(build_calendar(context, request));
  // "-" is standard output, as for the image modes.
  if (request.output_path.empty() || request.output_path == "-") {
    context.out << text;
    return 0;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (const Result<void> written = write_file_atomically(request.output_path, {bytes, text.size()});
      !written) {
    context.err << "Failed to write " << request.output_path << ": " << written.failure().message
                << "\n";
    return 1;
  }
  return 0;
}

}  // namespace orbilane
