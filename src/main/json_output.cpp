/*
 * Builds the JSON objects of the print modes from computed values and writes them to the context's
 * output stream. The builders nest: a Hora holds its Sub-Horas, and both express their start and
 * end through instant_json, which relies on iso_8601 for the text form.
 */
#include "main/json_output.h"

#include <cstdlib>
#include <ostream>

#include <fmt/format.h>

#include "hora/clock_text.h"
#include "hora/planet.h"

namespace orbilane {

std::string iso_8601(UtcDateTime instant, const ZoneId& zone) {
  const LocalDateTime local = zone.to_local(instant);
  const std::int32_t offset = zone.offset_seconds_at(instant);
  // The sign is printed apart from the digits, since dividing a negative offset would put a minus
  // in each field: -18000 gives "-05:00" and 19800 gives "+05:30".
  const std::int32_t magnitude = std::abs(offset);
  std::string text = fmt::format("{}T{:02}:{:02}:{:02}{}{:02}:{:02}", format_date(local.date),
                                 local.hour(), local.minute(), local.second(),
                                 offset < 0 ? '-' : '+', magnitude / 3600, magnitude % 3600 / 60);
  // An offset of -17762 seconds thus ends as "-04:56:02".
  if (magnitude % 60 != 0) text += fmt::format(":{:02}", magnitude % 60);
  return text;
}

Json instant_json(UtcDateTime instant, const ZoneId& zone) {
  return Json{{"iso", iso_8601(instant, zone)}, {"unix", unix_seconds(instant)}};
}

Json location_json(const AppSettings& settings, const EngineConfig& config) {
  return Json{{"name", settings.location_name},
              {"latitude", config.latitude},
              {"longitude", config.longitude},
              {"timezone", config.zone.name()}};
}

Json sub_hora_json(const SubHora& sub_hora, const ZoneId& zone) {
  return Json{{"number", sub_hora.number},
              {"lord", planet_name(sub_hora.lord)},
              {"start", instant_json(sub_hora.start, zone)},
              {"end", instant_json(sub_hora.end, zone)}};
}

Json hora_json(const Hora& hora, const ZoneId& zone) {
  // Created explicitly as an array, so that it would print as [] and not null even without
  // elements.
  Json sub_horas = Json::array();
  for (const SubHora& sub_hora : hora.sub_horas) {
    sub_horas.push_back(sub_hora_json(sub_hora, zone));
  }
  return Json{{"number", hora.number},
              {"phase", hora.is_day ? "day" : "night"},
              {"lord", planet_name(hora.lord)},
              {"start", instant_json(hora.start, zone)},
              {"end", instant_json(hora.end, zone)},
              {"sub_horas", std::move(sub_horas)}};
}

int print_json(const PrintContext& context, const Json& object) {
  // The location name is the user's free text: a byte that is not UTF-8
  // becomes U+FFFD rather than an exception.
  context.out << object.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  context.out.flush();
  return 0;
}

// The status of print_json is dropped on purpose: the object is printed normally, but the run
// still counts as failed.
int report_polar_day_json(const PrintContext& context, const PolarDayError& error) {
  print_json(context, Json{{"error", error.message()}});
  return 1;
}

}  // namespace orbilane
