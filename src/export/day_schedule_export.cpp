/*
 * Writes one Hora day as a plain-text schedule, a CSV table or a short post. Each of the three
 * functions first builds a DayClock, which settles the clock format and the naming of zones for
 * the whole text, and then appends formatted lines to one string. The two schedules walk the Horas
 * in their stored order and differ in how they join the Sub-Horas; the post looks up the single
 * Hora and Sub-Hora for the given instant instead.
 */
#include "export/day_schedule_export.h"

#include <fmt/format.h>

#include "core/version.h"
#include "hora/clock_text.h"
#include "hora/planet.h"
#include "platform/unicode_text.h"

namespace orbilane {
namespace {

// Clock times of one day's texts. On a day whose zone offset changes between
// sunrise and the next sunrise, every one of them names its zone, so that the
// times on either side of the change read unambiguously.
class DayClock {
 public:
  // The offset check runs once here, so the times of one text agree on whether they name the zone.
  // In an autumn night in New York 1:30 comes twice, and only the zone tells the two apart.
  DayClock(const HoraDay& day, bool clock_24h)
      : day_(day), clock_24h_(clock_24h), with_zone_(offset_changes_within(day)) {}

  std::string time(UtcDateTime instant) const {
    return format_clock_time(instant, day_.zone, clock_24h_, with_zone_);
  }
  // Sub-Hora ends are written compactly and never carry the zone.
  std::string compact(UtcDateTime instant) const {
    return format_compact_time(instant, day_.zone, clock_24h_);
  }

 private:
  // Held by reference, so the day must outlive the clock.
  const HoraDay& day_;
  bool clock_24h_;
  bool with_zone_;
};

std::string_view phase_of(const Hora& hora) {
  return hora.is_day ? "Day" : "Night";
}

// Each entry is a glyph directly followed by the Sub-Hora's end time, with one space between
// entries; start times are not written.
std::string sub_hora_list_text(const Hora& hora, const DayClock& clock) {
  std::string list;
  for (const SubHora& sub : hora.sub_horas) {
    if (!list.empty()) list += ' ';
    list += planet_glyph(sub.lord);
    list += clock.compact(sub.end);
  }
  return list;
}

// Entries read as short name, colon, end time. They are separated by commas, which is why the row
// puts this field in quotes.
std::string sub_hora_list_csv(const Hora& hora, const DayClock& clock) {
  std::string list;
  for (const SubHora& sub : hora.sub_horas) {
    if (!list.empty()) list += ", ";
    list += planet_short_name(sub.lord);
    list += ':';
    list += clock.compact(sub.end);
  }
  return list;
}

}  // namespace

// Control characters in the location become spaces, so a line feed in the name cannot split the
// header. The zone in the header is the one in force at sunrise; after an offset change later in
// the day, the times themselves carry the new one.
std::string day_schedule_text(const HoraDay& day, std::string_view location_name, bool clock_24h) {
  const DayClock clock(day, clock_24h);
  std::string text =
      fmt::format("Hora Schedule - {} ({}) - {} ({})\n", format_date(day.date),
                  weekday_abbreviation(day.weekday), spaces_for_control_characters(location_name),
                  zone_abbreviation(day.sunrise, day.zone));
  text += fmt::format("Sunrise: {} | Sunset: {} | Next Sunrise: {}\n", clock.time(day.sunrise),
                      clock.time(day.sunset), clock.time(day.next_sunrise));
  text += fmt::format("Day Hora: {} | Night Hora: {}\n\n", format_min_sec(day.day_hora_seconds),
                      format_min_sec(day.night_hora_seconds));
  for (const Hora& hora : day.horas) {
    // The number is padded to two digits, so Hora 7 reads #07; the CSV writes a plain 7.
    text += fmt::format("#{:02} ({}) {} {} | {} - {} | {}\n", hora.number, phase_of(hora),
                        planet_glyph(hora.lord), planet_name(hora.lord), clock.time(hora.start),
                        clock.time(hora.end), sub_hora_list_text(hora, clock));
  }
  return text;
}

std::string day_schedule_csv(const HoraDay& day, bool clock_24h) {
  const DayClock clock(day, clock_24h);
  const std::string date = format_date(day.date);
  const std::string_view weekday = weekday_abbreviation(day.weekday);
  // The column names must stay in step with the nine arguments of the row format below.
  std::string csv =
      "vedic_date,weekday,hora_number,phase,hora_lord,hora_start,hora_end,duration_sec,"
      "sub_horas\n";
  // The date and weekday are those of the Vedic day on each row, so a night Hora that starts after
  // midnight still carries the date of the sunrise before it.
  for (const Hora& hora : day.horas) {
    csv +=
        fmt::format("{},{},{},{},{},{},{},{},\"{}\"\n", date, weekday, hora.number, phase_of(hora),
                    planet_name(hora.lord), clock.time(hora.start), clock.time(hora.end),
                    difference_seconds(hora.end, hora.start), sub_hora_list_csv(hora, clock));
  }
  return csv;
}

std::string social_post_text(const HoraDay& day, const PanchangDay& panchang, UtcDateTime now,
                             std::string_view location_name, bool clock_24h) {
  const DayClock clock(day, clock_24h);
  // Kept as a named local because hora and sub below refer to its members.
  const HoraPosition position = find_hora_position(day, now);
  const Hora& hora = position.hora;
  const SubHora& sub = position.sub_hora;
  std::string post = fmt::format("Vedic Hora & Panchang Update | {} ({})\n",
                                 spaces_for_control_characters(location_name),
                                 zone_abbreviation(day.sunrise, day.zone));
  post += fmt::format("Date: {} ({})\n", format_date(day.date), weekday_abbreviation(day.weekday));
  post += fmt::format("Active Hora: {} {} ({} to {})\n", planet_glyph(hora.lord),
                      planet_name(hora.lord), clock.time(hora.start), clock.time(hora.end));
  post += fmt::format("Active Sub-Hora: {} {} ({} to {})\n", planet_glyph(sub.lord),
                      planet_name(sub.lord), clock.time(sub.start), clock.time(sub.end));
  // The Panchang values are inserted as the caller supplies them; clock_24h has no effect on them
  // here.
  post += fmt::format("Tithi: {} till {} | Star: {} till {}\n", panchang.tithi, panchang.tithi_end,
                      panchang.nakshatra, panchang.nakshatra_end);
  post +=
      fmt::format("Abhijit Muhurta: {} | Rahu Kalam: {}\n", panchang.abhijit, panchang.rahu_kalam);
  post += "Live macOS & Windows menu bar ticker: ";
  post += SITE_URL;
  return post;
}

}  // namespace orbilane
