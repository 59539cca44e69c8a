// The calendar events of one Vedic day: its 24 Horas and its daily periods,
// for the iCalendar file.
#pragma once

#include <string>
#include <vector>

#include "export/icalendar.h"
#include "hora/hora_day.h"
#include "panchang/muhurta_periods.h"

namespace orbilane {

// Which events a day gives.
enum class CalendarEventKinds { all, horas, periods };

// Where the events happen. The coordinates and the zone name make the UIDs,
// so a place keeps its events however it is written for display.
struct CalendarPlace {
  std::string name;
  double latitude = 0.0;
  double longitude = 0.0;
  std::string zone_name;
};

// The day's events in time order of kind: the Horas first ("♃ Jupiter Hora",
// their Sub-Horas in the description, written in the day's zone), then
// Brahma Muhurta, Rahu Kalam, Yamaganda, Gulikai Kalam, Dur Muhurtam,
// Abhijit and Varjyam.
std::vector<CalendarEvent> day_calendar_events(const HoraDay& day, const MuhurtaPeriods& periods,
                                               const CalendarPlace& place, bool clock_24h,
                                               CalendarEventKinds kinds);

}  // namespace orbilane
