// An iCalendar (RFC 5545) file of timed events, so the day's Horas and
// periods can be imported into any calendar application. Pure: the caller
// supplies every text and instant, the stamp included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "astronomy/utc_date_time.h"

namespace orbilane {

struct CalendarEvent {
  // Stays the same for the same place, date and event, so a calendar that
  // imports the file again updates the event instead of adding a copy.
  std::string uid;
  UtcDateTime start;
  UtcDateTime end;
  std::string summary;
  std::string description;  // may hold line feeds
  std::string location;     // left out when empty
  std::string category;     // left out when empty

  bool operator==(const CalendarEvent&) const = default;
};

struct Calendar {
  std::string product_id;  // PRODID, e.g. "-//Orbilane//Orbilane 1.0.2//EN"
  std::string name;        // the calendar's display name; left out when empty
  UtcDateTime stamp;       // DTSTAMP of every event: when the file was made
  std::vector<CalendarEvent> events;
};

// The whole file: CRLF line ends, every line folded to at most 75 octets.
std::string calendar_text(const Calendar& calendar);

// A TEXT value with its backslashes, semicolons, commas and line feeds
// escaped (a CR before a line feed is dropped, a lone CR becomes a line feed).
std::string escape_calendar_text(std::string_view text);

// One content line, folded so that no physical line exceeds 75 octets
// (continuations start with one space) and no UTF-8 sequence is split,
// each physical line ended by CRLF.
std::string fold_content_line(std::string_view line);

// "YYYYMMDDTHHMMSSZ".
std::string calendar_utc_time(UtcDateTime instant);

}  // namespace orbilane
