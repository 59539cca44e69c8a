// The seven daily periods hung on the Panchang's reference sunrise and sunset:
// Rahu Kalam, Yamaganda, Gulikai Kalam, Dur Muhurtam, Abhijit, Brahma Muhurta
// and Varjyam.
#pragma once

#include <cstddef>

#include "astronomy/utc_date_time.h"

namespace orbilane {

struct TimeRange {
  UtcDateTime start;
  UtcDateTime end;

  bool operator==(const TimeRange&) const = default;
};

struct MuhurtaPeriods {
  TimeRange rahu_kalam;
  TimeRange yamaganda;
  TimeRange gulikai_kalam;
  TimeRange dur_muhurtam;
  TimeRange abhijit;
  TimeRange brahma_muhurta;
  TimeRange varjyam;

  bool operator==(const MuhurtaPeriods&) const = default;
};

// The Nakshatra current at the reference sunrise, with the instants the Moon
// entered and leaves it.
struct NakshatraSpan {
  std::size_t index = 0;  // 0..26
  UtcDateTime start;
  UtcDateTime end;
};

// Weekday Monday = 0. Every period is computed, whatever the day's length.
MuhurtaPeriods muhurta_periods(UtcDateTime reference_sunrise, UtcDateTime reference_sunset,
                               int weekday, const NakshatraSpan& nakshatra);

// Varjyam of a Nakshatra: it starts the tabulated number of ghatikas (sixtieths
// of the Nakshatra's duration) after the Nakshatra starts and lasts 4.45 of them.
TimeRange varjyam_of(const NakshatraSpan& nakshatra);

}  // namespace orbilane
