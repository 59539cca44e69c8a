// Hand-made position tables for the chart tests: every body where a test
// wants it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "chart/chart_view.h"
#include "panchang/graha_table.h"
#include "panchang/panchang_day.h"

namespace orbilane::testing {

// Sidereal longitudes in table order: ascendant, Sun, Moon, Mars, Mercury,
// Jupiter, Venus, Saturn, Rahu, Ketu.
using Longitudes = std::array<double, GRAHA_ROW_COUNT>;

// 5 March 2026 at 10 AM in New York, as --print-positions shows it.
inline constexpr Longitudes MARCH_5{41.6, 320.8, 166.5, 308.2, 324.4,
                                    80.9, 334.8, 338.1, 314.6, 134.6};

// A table of the given longitudes; the nodes are retrograde, as the engine
// always makes them, and so are the planets whose row is in `retrograde`.
inline GrahaTable chart_table(const Longitudes& longitudes,
                              std::initializer_list<std::size_t> retrograde = {4, 5}) {
  constexpr std::array<std::pair<std::string_view, std::string_view>, GRAHA_ROW_COUNT> BODIES{{
      {"As", "Ascendant"},
      {"Su", "Sun"},
      {"Mo", "Moon"},
      {"Ma", "Mars"},
      {"Me", "Mercury"},
      {"Jp", "Jupiter"},
      {"Ve", "Venus"},
      {"Sa", "Saturn"},
      {"Ra", "Rahu"},
      {"Ke", "Ketu"},
  }};
  GrahaTable table;
  for (std::size_t i = 0; i < GRAHA_ROW_COUNT; ++i) {
    const bool flagged =
        i >= 8 || std::find(retrograde.begin(), retrograde.end(), i) != retrograde.end();
    table.rows[i] = graha_row(BODIES[i].first, BODIES[i].second, longitudes[i], flagged, i == 0);
  }
  table.header_label = "03(Mar)/05/2026 10:00 AM";
  table.ayanamsa = 24.2213;
  return table;
}

inline PanchangDay chart_panchang() {
  PanchangDay day;
  day.tithi = "Dwitiya";
  day.yoga = "Ganda";
  day.karana = "Gara";
  return day;
}

inline constexpr BoxF DEFAULT_RECT{0.0f, 0.0f, DEFAULT_CHART_WIDTH, DEFAULT_CHART_HEIGHT};

}  // namespace orbilane::testing
