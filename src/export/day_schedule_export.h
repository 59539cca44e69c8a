// The day's Hora schedule and Panchang as text that leaves the application:
// a plain-text schedule, a CSV schedule and a short social-media post. Pure
// functions of their inputs; every clock time is written in the day's zone.
#pragma once

#include <string>
#include <string_view>

#include "astronomy/utc_date_time.h"
#include "hora/hora_day.h"
#include "panchang/panchang_day.h"

namespace orbilane {

// A header, the sunrise and sunset line, the Hora lengths, an empty line and
// one line per Hora with its Sub-Hora end times; ends with a line feed.
std::string day_schedule_text(const HoraDay& day, std::string_view location_name, bool clock_24h);

// A header line and 24 rows, each ended by a line feed; only the Sub-Hora
// column is quoted.
std::string day_schedule_csv(const HoraDay& day, bool clock_24h);

// Seven lines joined by line feeds, with none after the last: the Hora and
// Sub-Hora active at `now`, the Tithi, the Nakshatra, Abhijit and Rahu Kalam.
std::string social_post_text(const HoraDay& day, const PanchangDay& panchang, UtcDateTime now,
                             std::string_view location_name, bool clock_24h);

}  // namespace orbilane
