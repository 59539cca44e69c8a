// One Vedic day (sunrise to next sunrise) split into 24 planetary hours, which
// civil date's schedule covers an instant, and where an instant falls in it.
#pragma once

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "astronomy/engine_config.h"
#include "astronomy/sun_times.h"
#include "astronomy/time_zone.h"
#include "astronomy/utc_date_time.h"
#include "hora/planet.h"
#include "hora/sub_hora.h"

namespace orbilane {

struct Hora {
  std::vector<SubHora> sub_horas;  // 1..12, in time order
  std::uint32_t index = 0;         // 0..23
  std::uint32_t number = 1;        // index + 1
  UtcDateTime start;
  UtcDateTime end;     // the next Hora's start
  bool is_day = true;  // index < 12
  Planet lord = Planet::sun;

  bool operator==(const Hora&) const = default;
};

inline constexpr std::size_t HORAS_PER_DAY = 24;

struct HoraDay {
  std::array<Hora, HORAS_PER_DAY> horas;
  std::int64_t day_hora_seconds = 3600;    // (sunset - sunrise) / 12, rounded half away from zero
  std::int64_t night_hora_seconds = 3600;  // (next_sunrise - sunset) / 12, likewise
  CivilDate date;                          // the date whose sunrise opens the day
  UtcDateTime sunrise;                     // as used for the schedule (calibrated or not)
  UtcDateTime sunset;
  UtcDateTime next_sunrise;
  ZoneId zone;               // the configured zone, for display
  std::uint8_t weekday = 0;  // of `date`, Monday = 0
  Planet day_lord = Planet::moon;
};

using HoraDayResult = std::variant<HoraDay, PolarDayError>;

// The schedule of the Vedic day opened by the sunrise of `date`, with the
// calibration the live ticker uses: sunrise and next sunrise 118 s earlier,
// sunset 113 s later.
HoraDayResult build_hora_day(CivilDate date, const EngineConfig& config);
// The same at the computed sunrise and sunset (the command-line day texts).
HoraDayResult build_hora_day_uncalibrated(CivilDate date, const EngineConfig& config);

// The 24 Horas and their Sub-Horas between the given sunrise, sunset and next
// sunrise (already calibrated or not), in the configured system, count and
// order. The builders above call it; tests use it for days of round lengths.
HoraDay assemble_hora_day(CivilDate date, UtcDateTime sunrise, UtcDateTime sunset,
                          UtcDateTime next_sunrise, const EngineConfig& config);

// The civil date whose schedule covers the instant: the local date, or the
// day before when the instant precedes that date's (uncalibrated) sunrise.
CivilDate vedic_date_of(UtcDateTime instant, const EngineConfig& config);

struct HoraPosition {
  Hora hora;  // a copy of the containing Hora, with its Sub-Horas
  SubHora sub_hora;
  std::uint32_t hora_index = 0;
  std::uint32_t sub_hora_index = 0;  // position of sub_hora within hora
  CivilDate date;                    // the HoraDay's date
  UtcDateTime next_change;           // sub_hora.end
};

// Always yields a position: an instant before the day gives Hora 0 with its
// first Sub-Hora, one after it Hora 23 with its last. The end of Hora 23
// still belongs to Hora 23.
HoraPosition find_hora_position(const HoraDay& day, UtcDateTime instant);

// The position of a local clock time within the Vedic day: times earlier in
// the day than the local sunrise belong to the night part (the next date).
// An hour of 24 or more reads as 12:00:00. A repeated clock time takes its
// earlier instant; a skipped one takes the day's sunrise.
HoraPosition hora_position_at_clock_time(const HoraDay& day, unsigned hour, unsigned minute,
                                         unsigned second);

}  // namespace orbilane
