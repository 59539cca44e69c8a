// The Panchang of one civil date, ready to show: every time already written
// in the user's zone and clock format.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astronomy/civil_date.h"
#include "astronomy/engine_config.h"
#include "astronomy/sun_times.h"
#include "astronomy/time_zone.h"
#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"
#include "hora/planet.h"
#include "panchang/limbs.h"
#include "panchang/muhurta_periods.h"

namespace orbilane {

struct PanchangDay {
  std::string sunrise;  // the reference sunrise
  std::string sunset;   // the reference sunset
  std::string moonrise;
  std::string moonset;
  std::string tithi_end;
  std::string nakshatra_end;
  std::string yoga_end;
  std::string karana_end;
  std::string karana2_end;
  std::string rahu_kalam;  // "{start} to {end}", as every range below
  std::string yamaganda;
  std::string gulikai_kalam;
  std::string dur_muhurtam;
  std::string abhijit;
  std::string brahma_muhurta;
  std::string varjyam;
  std::string_view tithi;  // names point into the fixed tables
  std::string_view nakshatra;
  std::string_view yoga;
  std::string_view sun_sign;
  std::string_view moon_sign;
  std::string_view karana;
  std::string_view karana2;
  Planet tithi_lord = Planet::sun;
  Planet nakshatra_lord = Planet::mars;

  bool operator==(const PanchangDay&) const = default;
};

// The Panchang's own sunrise and sunset: always the first sunrise definition
// without offset. The series' times are moved 115 s earlier and 130 s later,
// which brings them to the almanacs' times; the precise ones are those times
// already and stay as computed. On a polar date the date's 06:00 and 18:00 UTC
// stand in (moved the same way for the series).
struct ReferenceSunTimes {
  UtcDateTime sunrise;
  UtcDateTime sunset;
  bool stand_in = false;  // the polar date's fixed times, not a real sunrise and sunset
};

ReferenceSunTimes reference_sun_times(CivilDate date, double latitude_deg, double longitude_deg,
                                      Calculation calculation = Calculation::standard);

// Shown in place of the moonrise and moonset when the Moon does not rise
// within two days (near the poles, precise calculation only).
inline constexpr std::string_view NO_MOONRISE_TEXT = "none";

// Every instant of the Panchang before it is written out.
struct PanchangInstants {
  ReferenceSunTimes reference;
  // The series' estimate, or the Swiss Ephemeris's first moonrise after the
  // reference sunrise and the moonset after it; nothing when the Moon does
  // not rise.
  std::optional<MoonRiseSet> moon;
  LimbTimes limbs;
  MuhurtaPeriods periods;
};

PanchangInstants panchang_instants(CivilDate date, double latitude_deg, double longitude_deg,
                                   Calculation calculation = Calculation::standard);

// Never fails: a polar date uses the fixed stand-in times and every search
// returns an instant within its window.
PanchangDay compute_panchang(CivilDate date, const EngineConfig& config, ClockFormat clock_format);

}  // namespace orbilane
