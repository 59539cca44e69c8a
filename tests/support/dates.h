// Short ways to write the dates and instants that tests name.
#pragma once

#include <cstdint>

#include "astronomy/civil_date.h"
#include "astronomy/utc_date_time.h"

namespace orbilane::testing {

inline CivilDate date(int year, int month, int day) {
  return CivilDate{year, static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)};
}

inline UtcDateTime utc(int year, int month, int day, unsigned hour, unsigned minute,
                       unsigned second = 0) {
  return utc_at(date(year, month, day), hour, minute, second);
}

}  // namespace orbilane::testing
