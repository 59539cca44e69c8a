// Hand-built Hora days for the export tests: fixed Hora lengths and equal
// Sub-Horas, so every expected time can be worked out on paper and the
// exports are tested apart from the sunrise series.
#pragma once

#include <cstdint>
#include <string_view>

#include "astronomy/civil_date.h"
#include "astronomy/time_zone.h"
#include "astronomy/utc_date_time.h"
#include "hora/hora_day.h"
#include "hora/planet.h"

namespace orbilane::testing {

// With the defaults each Hora lasts 3600 s and each of its 6 Sub-Horas 600 s, so sunset is 12
// hours after sunrise. `zone` is only a view, so its text must live until make_hora_day returns.
struct DayShape {
  CivilDate date;
  std::string_view zone;
  UtcDateTime sunrise;
  std::int64_t day_hora_seconds = 3600;
  std::int64_t night_hora_seconds = 3600;
  std::uint64_t sub_horas_per_hora = 6;
};

inline HoraDay make_hora_day(const DayShape& shape) {
  HoraDay day;
  day.date = shape.date;
  day.zone = ZoneId::from_name(shape.zone);
  day.weekday = static_cast<std::uint8_t>(weekday_index(shape.date));
  day.day_lord = day_lord_of_weekday(day.weekday);
  day.day_hora_seconds = shape.day_hora_seconds;
  day.night_hora_seconds = shape.night_hora_seconds;
  day.sunrise = shape.sunrise;
  day.sunset = add_seconds(shape.sunrise, 12 * shape.day_hora_seconds);
  day.next_sunrise = add_seconds(day.sunset, 12 * shape.night_hora_seconds);
  // Start of Hora k for k from 0 to 24. From 12 on it counts from sunset with the night length, so
  // boundary(12) is sunset and boundary(24) the next sunrise.
  const auto boundary = [&](std::int64_t k) {
    return k < 12 ? add_seconds(day.sunrise, k * shape.day_hora_seconds)
                  : add_seconds(day.sunset, (k - 12) * shape.night_hora_seconds);
  };
  // The first Hora belongs to the day lord; each later one takes the next lord in the Chaldean
  // order, so Hora 7 has the day lord again.
  const std::size_t p = position_in(CHALDEAN_ORDER, day.day_lord);
  for (std::uint32_t b = 0; b < HORAS_PER_DAY; ++b) {
    Hora& hora = day.horas[b];
    hora.index = b;
    hora.number = b + 1;
    hora.start = boundary(b);
    hora.end = boundary(b + 1);
    hora.is_day = b < 12;
    hora.lord = CHALDEAN_ORDER[(b + p) % 7];
    const std::int64_t length = difference_seconds(hora.end, hora.start);
    const std::uint64_t n = shape.sub_horas_per_hora;
    // Sub-Horas begin with the Hora's own lord and then follow the weekday order.
    const std::size_t first = position_in(WEEKDAY_ORDER, hora.lord);
    for (std::uint64_t k = 0; k < n; ++k) {
      SubHora sub;
      sub.number = k + 1;
      // Multiplying before dividing keeps the rounding from adding up: 3600 s in 7 parts start at
      // 0, 514, 1028 and so on.
      sub.start = add_seconds(hora.start,
                              static_cast<std::int64_t>(k) * length / static_cast<std::int64_t>(n));
      // Computed like the next one's start, so no gap or overlap arises; the last ends exactly
      // with the Hora.
      sub.end = k + 1 == n ? hora.end
                           : add_seconds(hora.start, static_cast<std::int64_t>(k + 1) * length /
                                                         static_cast<std::int64_t>(n));
      sub.lord = WEEKDAY_ORDER[(first + k) % 7];
      hora.sub_horas.push_back(sub);
    }
  }
  return day;
}

}  // namespace orbilane::testing
