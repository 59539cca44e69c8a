// Readable failure messages for the instant and date types.
#pragma once

#include <cstdio>
#include <ostream>

#include "astronomy/time_zone.h"
#include "astronomy/utc_date_time.h"

namespace orbilane {

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// namespace of their types.
inline void PrintTo(const CivilDate& date, std::ostream* os) {
  *os << format_civil_date(date);
}

inline void PrintTo(const UtcDateTime& t, std::ostream* os) {
  char text[32];
  // The longest normal text, T23:59:59.999999999Z, takes 20 characters plus the terminator, which
  // fits in 32.
  std::snprintf(text, sizeof text, "T%02u:%02u:%02u.%09uZ", t.hour(), t.minute(), t.second(),
                t.nanoseconds);
  *os << format_civil_date(t.date) << text;
}

inline void PrintTo(const LocalDateTime& t, std::ostream* os) {
  char text[32];
  std::snprintf(text, sizeof text, " %02u:%02u:%02u local", t.hour(), t.minute(), t.second());
  *os << format_civil_date(t.date) << text;
}

}  // namespace orbilane
