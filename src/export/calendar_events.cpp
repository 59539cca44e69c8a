/*
 * Turns one Hora day and its daily periods into calendar events for the iCalendar writer.
 * day_calendar_events hashes the place once, then two helpers append to the same vector, Horas
 * before periods. A UID joins the day's date, an event key and the place hash, so the place's
 * display name, the clock format and the event times can change without changing it. Altering the
 * hash, the rounding or a key would make calendars see new events on the next import.
 */
#include "export/calendar_events.h"

#include <array>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

#include "hora/clock_text.h"
#include "hora/planet.h"

namespace orbilane {
namespace {

// The member pointer lets one loop read a different range for each row.
struct PeriodEntry {
  std::string_view key;  // part of the UID: never change it
  std::string_view name;
  TimeRange MuhurtaPeriods::*range;
};

// Row order is the order of the events. The count is written out, so it must go down when a row is
// removed: a row short would be zero-filled and leave a null member pointer to read through.
constexpr std::array<PeriodEntry, 7> CALENDAR_PERIODS{{
    {"brahma-muhurta", "Brahma Muhurta", &MuhurtaPeriods::brahma_muhurta},
    {"rahu-kalam", "Rahu Kalam", &MuhurtaPeriods::rahu_kalam},
    {"yamaganda", "Yamaganda", &MuhurtaPeriods::yamaganda},
    {"gulikai-kalam", "Gulikai Kalam", &MuhurtaPeriods::gulikai_kalam},
    {"dur-muhurtam", "Dur Muhurtam", &MuhurtaPeriods::dur_muhurtam},
    {"abhijit", "Abhijit", &MuhurtaPeriods::abhijit},
    {"varjyam", "Varjyam", &MuhurtaPeriods::varjyam},
}};

// FNV-1a: small, and the same on every machine and in every run, which a
// UID needs and std::hash does not promise.
std::uint64_t stable_hash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) {
    // Without the cast, a byte above 0x7F would be sign-extended where char is signed, and the
    // hash would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// The place part of every UID. Coordinates are rounded to about 10 m, so
// the same place read back from the settings file gives the same UIDs.
std::string place_key(const CalendarPlace& place) {
  // Latitude 40.7128 and longitude -74.006 in America/New_York are hashed as
  // "40.7128,-74.0060,America/New_York".
  return fmt::format("{:016x}", stable_hash(fmt::format("{:.4f},{:.4f},{}", place.latitude,
                                                        place.longitude, place.zone_name)));
}

// On 5 March 2025 the key hora-07 gives 20250305-hora-07-, then the place hash and @orbilane.
std::string uid_of(CivilDate date, std::string_view event_key, std::string_view place) {
  return fmt::format("{:04}{:02}{:02}-{}-{}@orbilane", date.year, date.month, date.day, event_key,
                     place);
}

std::string hora_description(const HoraDay& day, const Hora& hora, bool clock_24h) {
  std::string text = fmt::format("{} Hora {} of 24", hora.is_day ? "Day" : "Night", hora.number);
  if (hora.sub_horas.empty()) return text;
  // The line feeds stay raw here; the iCalendar writer escapes them.
  text += "\nSub-Horas:";
  for (const SubHora& sub : hora.sub_horas) {
    fmt::format_to(std::back_inserter(text), "\n{} {}  {} to {}", planet_glyph(sub.lord),
                   planet_name(sub.lord), format_clock_time(sub.start, day.zone, clock_24h, false),
                   format_clock_time(sub.end, day.zone, clock_24h, false));
  }
  return text;
}

void add_hora_events(std::vector<CalendarEvent>& events, const HoraDay& day,
                     const CalendarPlace& place, std::string_view key, bool clock_24h) {
  for (const Hora& hora : day.horas) {
    CalendarEvent event;
    // Keyed by number, not by lord: seven lords share the day's Horas, so a lord's name would
    // repeat and give two events one UID.
    event.uid = uid_of(day.date, fmt::format("hora-{:02}", hora.number), key);
    event.start = hora.start;
    event.end = hora.end;
    event.summary = fmt::format("{} {} Hora", planet_glyph(hora.lord), planet_name(hora.lord));
    event.description = hora_description(day, hora, clock_24h);
    event.location = place.name;
    event.category = "Hora";
    events.push_back(std::move(event));
  }
}

void add_period_events(std::vector<CalendarEvent>& events, CivilDate date,
                       const MuhurtaPeriods& periods, const CalendarPlace& place,
                       std::string_view key) {
  for (const PeriodEntry& entry : CALENDAR_PERIODS) {
    const TimeRange& range = periods.*entry.range;
    CalendarEvent event;
    event.uid = uid_of(date, entry.key, key);
    event.start = range.start;
    event.end = range.end;
    event.summary = std::string(entry.name);
    event.location = place.name;
    event.category = "Muhurta";
    events.push_back(std::move(event));
  }
}

}  // namespace

std::vector<CalendarEvent> day_calendar_events(const HoraDay& day, const MuhurtaPeriods& periods,
                                               const CalendarPlace& place, bool clock_24h,
                                               CalendarEventKinds kinds) {
  std::vector<CalendarEvent> events;
  events.reserve(HORAS_PER_DAY + CALENDAR_PERIODS.size());
  const std::string key = place_key(place);
  // Each test shuts out only the opposite kind, so CalendarEventKinds::all passes both.
  if (kinds != CalendarEventKinds::periods) add_hora_events(events, day, place, key, clock_24h);
  if (kinds != CalendarEventKinds::horas) add_period_events(events, day.date, periods, place, key);
  return events;
}

}  // namespace orbilane
