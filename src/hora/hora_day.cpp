/*
 * Builds the 24 Horas of a day from computed sun times and finds the one that holds an instant.
 * The builders fetch today's and tomorrow's sun times, optionally shift them, and pass three
 * instants to the assembler, which cuts the Horas and has each cut into Sub-Horas. Lookups scan
 * the finished day, and the clock time lookup first turns its input into an instant.
 */
#include "hora/hora_day.h"

#include <cmath>
#include <tuple>

#include "astronomy/calculation.h"
#include "hora/equal_parts.h"

namespace orbilane {
namespace {

// Moves the computed sunrise and sunset outward so that the live ticker
// changes Hora in step with the almanacs its users compare it with.
constexpr std::int64_t CALIBRATION_SUNRISE_SECONDS = 118;
// Together the shifts lengthen the day part by 231 seconds and shorten the night part by as much.
constexpr std::int64_t CALIBRATION_SUNSET_SECONDS = 113;

SunTimesResult configured_sun_times(CivilDate date, const EngineConfig& config) {
  return sun_times(date, config.sunrise_definition, config.latitude, config.longitude,
                   config.sunrise_offset_minutes, config.calculation);
}

HoraDayResult build_day(CivilDate date, const EngineConfig& config, bool calibrated) {
  const SunTimesResult today = configured_sun_times(date, config);
  // Only a missing sunrise or sunset on the date itself is an error; trouble on the following date
  // is bridged below.
  if (const auto* error = std::get_if<PolarDayError>(&today)) return *error;
  const SunTimes& times = std::get<SunTimes>(today);

  UtcDateTime sunrise = times.sunrise;
  UtcDateTime sunset = times.sunset;
  UtcDateTime next_sunrise;
  const SunTimesResult next = configured_sun_times(next_date(date), config);
  if (const auto* next_times = std::get_if<SunTimes>(&next)) {
    // The night must have a positive length, so a next sunrise not after the sunset is replaced by
    // sunset plus 12 hours.
    next_sunrise = next_times->sunrise > sunset ? next_times->sunrise : add_hours(sunset, 12);
  } else {
    // With no sun times for the next date, the day is taken to last 24 hours from its sunrise.
    next_sunrise = add_hours(sunrise, 24);
  }

  if (calibrated) {
    sunrise = add_seconds(sunrise, -CALIBRATION_SUNRISE_SECONDS);
    sunset = add_seconds(sunset, CALIBRATION_SUNSET_SECONDS);
    // Shifted exactly like the opening sunrise, so that this day ends where the next day's
    // schedule begins.
    next_sunrise = add_seconds(next_sunrise, -CALIBRATION_SUNRISE_SECONDS);
  }

  return assemble_hora_day(date, sunrise, sunset, next_sunrise, config);
}

// Intervals are half open, so an instant on a shared boundary belongs to the later part; only the
// last part includes its end.
bool contains(const UtcDateTime& start, const UtcDateTime& end, UtcDateTime t, bool is_last) {
  return (start <= t && t < end) || (is_last && t == end);
}

// The indices are not checked here, so callers must pass ones that exist in the day.
HoraPosition position_of(const HoraDay& day, std::uint32_t hora_index,
                         std::uint32_t sub_hora_index) {
  const Hora& hora = day.horas[hora_index];
  const SubHora& sub_hora = hora.sub_horas[sub_hora_index];
  return HoraPosition{hora, sub_hora, hora_index, sub_hora_index, day.date, sub_hora.end};
}

}  // namespace

HoraDay assemble_hora_day(CivilDate date, UtcDateTime sunrise, UtcDateTime sunset,
                          UtcDateTime next_sunrise, const EngineConfig& config) {
  const std::int64_t day_length = difference_seconds(sunset, sunrise);
  const std::int64_t night_length = difference_seconds(next_sunrise, sunset);
  const bool equal = config.hora_system == HoraSystem::equal60_min;

  HoraDay day;
  day.date = date;
  day.sunrise = sunrise;
  day.sunset = sunset;
  day.next_sunrise = next_sunrise;
  day.zone = config.zone;
  day.weekday = static_cast<std::uint8_t>(weekday_index(date));
  day.day_lord = day_lord_of_weekday(day.weekday);
  // These rounded lengths are for information and do not place the boundaries. A day part of 43830
  // seconds gives 3652.5, stored as 3653, while the first two boundaries fall at 3652 and 7305.
  day.day_hora_seconds = equal ? 3600 : static_cast<std::int64_t>(std::round(day_length / 12.0));
  day.night_hora_seconds =
      equal ? 3600 : static_cast<std::int64_t>(std::round(night_length / 12.0));

  const auto boundary = [&](std::int64_t k) {
    // In the equal system all boundaries count from sunrise, so sunset and next sunrise do not
    // affect them, and the last Hora ends 24 hours after sunrise.
    if (equal) return add_seconds(sunrise, 3600 * k);
    if (k < 12) return add_seconds(sunrise, part_boundary_seconds(k, day_length, 12));
    // Boundary 12 is the sunset itself, because k - 12 is 0; boundary 24 returns the next sunrise
    // directly, so day and night join without a gap.
    if (k < 24) return add_seconds(sunset, part_boundary_seconds(k - 12, night_length, 12));
    return next_sunrise;
  };

  const std::size_t first_lord = position_in(CHALDEAN_ORDER, day.day_lord);
  for (std::uint32_t b = 0; b < HORAS_PER_DAY; ++b) {
    Hora& hora = day.horas[b];
    hora.index = b;
    hora.number = b + 1;
    hora.start = boundary(b);
    hora.end = boundary(b + 1);
    hora.is_day = b < 12;
    // Hora 0 gets the day lord, and each later Hora the next lord in the order, wrapping at its
    // end.
    hora.lord = CHALDEAN_ORDER[(b + first_lord) % CHALDEAN_ORDER.size()];
    hora.sub_horas = build_sub_horas(hora.start, hora.end, hora.lord, config.sub_horas_per_hora,
                                     config.sub_hora_order);
  }
  return day;
}

HoraDayResult build_hora_day(CivilDate date, const EngineConfig& config) {
  return build_day(date, config, true);
}

HoraDayResult build_hora_day_uncalibrated(CivilDate date, const EngineConfig& config) {
  return build_day(date, config, false);
}

CivilDate vedic_date_of(UtcDateTime instant, const EngineConfig& config) {
  const CivilDate local_date = config.zone.to_local(instant).date;
  const SunTimesResult times = configured_sun_times(local_date, config);
  // On a date without a computed sunrise there is nothing to compare with, so the local date
  // stands.
  if (const auto* ok = std::get_if<SunTimes>(&times); ok != nullptr && instant < ok->sunrise) {
    return previous_date(local_date);
  }
  return local_date;
}

// Scans Horas, then Sub-Horas, in time order and relies on every Hora having at least one
// Sub-Hora.
HoraPosition find_hora_position(const HoraDay& day, UtcDateTime instant) {
  for (std::uint32_t i = 0; i < HORAS_PER_DAY; ++i) {
    const Hora& hora = day.horas[i];
    if (!contains(hora.start, hora.end, instant, i + 1 == HORAS_PER_DAY)) continue;
    for (std::uint32_t j = 0; j < hora.sub_horas.size(); ++j) {
      const SubHora& sub_hora = hora.sub_horas[j];
      if (contains(sub_hora.start, sub_hora.end, instant, j + 1 == hora.sub_horas.size())) {
        return position_of(day, i, j);
      }
    }
  }
  // Reached when no part contains the instant; anything not before sunrise is treated as after the
  // end.
  if (instant < day.sunrise) return position_of(day, 0, 0);
  const auto last = static_cast<std::uint32_t>(HORAS_PER_DAY - 1);
  return position_of(day, last, static_cast<std::uint32_t>(day.horas[last].sub_horas.size() - 1));
}

HoraPosition hora_position_at_clock_time(const HoraDay& day, unsigned hour, unsigned minute,
                                         unsigned second) {
  const LocalDateTime sunrise = day.zone.to_local(day.sunrise);
  // Compares hour, minute and second in that order. With a local sunrise of 6:12:30, 6:12:29
  // belongs to the next date and 6:12:30 to the day's own.
  const bool before_sunrise = std::tie(hour, minute, second) <
                              std::make_tuple(sunrise.hour(), sunrise.minute(), sunrise.second());
  const CivilDate date = before_sunrise ? next_date(day.date) : day.date;
  // A clock time that cannot exist on any day reads as noon.
  const bool readable = hour < 24 && minute < 60 && second < 60;
  const std::uint32_t seconds_of_day = readable ? hour * 3600 + minute * 60 + second : 12 * 3600;
  const LocalInstants instants = day.zone.to_utc(LocalDateTime{date, seconds_of_day, 0});
  // The count must be checked first, as a clock time skipped by an offset change has no instant to
  // read.
  const UtcDateTime instant = instants.count == 0 ? day.sunrise : instants.instants[0];
  return find_hora_position(day, instant);
}

}  // namespace orbilane
