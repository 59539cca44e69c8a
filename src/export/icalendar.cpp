/*
 * Serialises a calendar and its events into one string of iCalendar lines. calendar_text writes
 * the calendar's own properties, then one block per event, all with the same stamp. Free text is
 * escaped first and folded second, because escaping adds octets that the fold has to count. Values
 * built here, such as times, skip the escaping.
 */
#include "export/icalendar.h"

#include <fmt/format.h>

namespace orbilane {
namespace {

// Counted in bytes, not characters, and without the closing CRLF.
constexpr std::size_t MAX_LINE_OCTETS = 75;

// UTF-8 continuation bytes have the form 10xxxxxx: in E2 99 83 the last two match, while E2 masks
// to C0 and does not.
bool is_continuation_byte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The name and colon are joined to the value before folding, since they count towards the line
// limit. The value goes in unescaped.
void add_property(std::string& out, std::string_view name, std::string_view value) {
  std::string line(name);
  line += ':';
  line += value;
  out += fold_content_line(line);
}

void add_text_property(std::string& out, std::string_view name, std::string_view text) {
  add_property(out, name, escape_calendar_text(text));
}

void add_event(std::string& out, const CalendarEvent& event, UtcDateTime stamp) {
  out += "BEGIN:VEVENT\r\n";
  add_text_property(out, "UID", event.uid);
  add_property(out, "DTSTAMP", calendar_utc_time(stamp));
  add_property(out, "DTSTART", calendar_utc_time(event.start));
  add_property(out, "DTEND", calendar_utc_time(event.end));
  add_text_property(out, "SUMMARY", event.summary);
  if (!event.description.empty()) add_text_property(out, "DESCRIPTION", event.description);
  if (!event.location.empty()) add_text_property(out, "LOCATION", event.location);
  // A bare comma separates entries in CATEGORIES; escaping keeps a category that contains one
  // whole.
  if (!event.category.empty()) add_text_property(out, "CATEGORIES", event.category);
  // The periods are for planning, not appointments: they never make the
  // user look busy to others.
  add_property(out, "TRANSP", "TRANSPARENT");
  out += "END:VEVENT\r\n";
}

}  // namespace

// An instant at 06:07:09 on 5 March 2025 gives 20250305T060709Z; fractions of a second are
// dropped.
std::string calendar_utc_time(UtcDateTime instant) {
  const CivilDate& date = instant.date;
  return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", date.year, date.month, date.day,
                     instant.hour(), instant.minute(), instant.second());
}

std::string escape_calendar_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\':
      case ';':
      case ',':
        out += '\\';
        out += c;
        break;
      case '\r':
        // Leaves the switch without writing anything; the next pass meets the line feed and writes
        // the single escape for the pair.
        if (i + 1 < text.size() && text[i + 1] == '\n') break;
        out += "\\n";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string fold_content_line(std::string_view line) {
  std::string out;
  // Each fold adds three octets, CRLF and a space. Dividing by 60 rather than 74 allows for cuts
  // that fall short of the limit.
  out.reserve(line.size() + line.size() / 60 * 3 + 2);
  // The first physical line may hold 75 octets; a continuation 74 after its
  // leading space.
  std::size_t limit = MAX_LINE_OCTETS;
  while (line.size() > limit) {
    // This is the first byte of the next line, which exists because the line is longer than the
    // limit. If a three-byte character starts at 74, the cut moves from 75 back to 74 and the
    // character goes over whole.
    std::size_t cut = limit;
    while (cut > 0 && is_continuation_byte(line[cut])) --cut;
    // Bytes that are not UTF-8 at all are cut where the limit falls.
    if (cut == 0) cut = limit;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    // The cut is at least 1 here, so the loop always advances.
    line.remove_prefix(cut);
    limit = MAX_LINE_OCTETS - 1;
  }
  out.append(line);
  out += "\r\n";
  return out;
}

std::string calendar_text(const Calendar& calendar) {
  std::string out;
  out.reserve(256 + calendar.events.size() * 400);
  out += "BEGIN:VCALENDAR\r\n";
  add_property(out, "VERSION", "2.0");
  add_text_property(out, "PRODID", calendar.product_id);
  add_property(out, "CALSCALE", "GREGORIAN");
  add_property(out, "METHOD", "PUBLISH");
  if (!calendar.name.empty()) add_text_property(out, "X-WR-CALNAME", calendar.name);
  for (const CalendarEvent& event : calendar.events) add_event(out, event, calendar.stamp);
  out += "END:VCALENDAR\r\n";
  return out;
}

}  // namespace orbilane
