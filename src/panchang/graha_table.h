// The position table of the day page: sidereal (Lahiri) sign, degree,
// Nakshatra and pada of the ascendant and the nine grahas at one instant.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "astronomy/civil_date.h"
#include "astronomy/engine_config.h"
#include "astronomy/time_zone.h"
#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"

namespace orbilane {

struct GrahaRow {
  std::string degree_text;  // "{}°{}'": whole degrees within the sign and arc-minutes
  std::string_view short_name;
  std::string_view name;
  unsigned sign_index = 0;  // 0..11
  std::string_view sign_name;
  std::string_view nakshatra_name;
  std::uint32_t degrees = 0;  // 0..29
  std::uint32_t minutes = 0;  // 0..59
  bool retrograde = false;    // always true for the nodes
  bool is_ascendant = false;
  std::uint8_t pada = 1;  // 1..4

  bool operator==(const GrahaRow&) const = default;
};

// Row order: ascendant, Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn,
// Rahu, Ketu.
inline constexpr std::size_t GRAHA_ROW_COUNT = 10;
inline constexpr std::size_t MOON_ROW = 2;

// The mean nodes move backwards by construction: they are flagged
// retrograde, yet labelled as nodes rather than as retrograde planets.
inline bool is_mean_node(const GrahaRow& row) {
  return row.short_name == "Ra" || row.short_name == "Ke";
}

inline constexpr std::string_view RETROGRADE_MARK = "℞";

// Whether the row's code carries the retrograde mark.
inline bool shows_retrograde_mark(const GrahaRow& row) {
  return row.retrograde && !row.is_ascendant && !is_mean_node(row);
}

// The row's motion in words: "Lagna", "℞ Mean Node", "℞ Retrograde" or
// "Direct".
inline std::string_view motion_text(const GrahaRow& row) {
  if (row.is_ascendant) return "Lagna";
  if (is_mean_node(row)) return "℞ Mean Node";
  if (row.retrograde) return "℞ Retrograde";
  return "Direct";
}

struct GrahaTable {
  std::array<GrahaRow, GRAHA_ROW_COUNT> rows;
  std::string header_label;
  // The ayanamsa of the planets, the nodes and the ascendant, in degrees.
  double ayanamsa = 0.0;

  bool operator==(const GrahaTable&) const = default;
};

// The sign, degree, Nakshatra and pada fields of a row for a sidereal
// longitude in [0, 360).
GrahaRow graha_row(std::string_view short_name, std::string_view name,
                   double sidereal_longitude_deg, bool retrograde, bool is_ascendant);

// The instant the table describes: the present one on the current Vedic date;
// on another date the same local clock time, the earlier instant when that
// clock time occurs twice, and the present instant when it does not exist.
UtcDateTime graha_instant(CivilDate selected_date, CivilDate current_vedic_date, UtcDateTime now,
                          const ZoneId& zone);

// Never fails: every date and place gives a table. The precise calculation
// takes the longitudes, the motion and the ayanamsa from the Swiss Ephemeris.
GrahaTable compute_graha_table(CivilDate selected_date, CivilDate current_vedic_date,
                               UtcDateTime now, const EngineConfig& config,
                               ClockFormat clock_format);

}  // namespace orbilane
