// Interim definitions so that code written against the Hora headers links.
#include "hora/clock_text.h"
#include "hora/hora_day.h"
#include "hora/sub_hora.h"

namespace orbilane {

const PlanetSequence& sub_hora_sequence(SubHoraOrder order) {
  return order == SubHoraOrder::weekday ? WEEKDAY_ORDER : CHALDEAN_ORDER;
}
// Gives one part, number 1, that spans the whole of [start, end) under the given lord. The count
// and order are ignored, so asking for 12 parts still returns one.
std::vector<SubHora> build_sub_horas(UtcDateTime start, UtcDateTime end, Planet lord, std::uint64_t,
                                     SubHoraOrder) {
  return {SubHora{1, start, end, lord}};
}
// The result is a PolarDayError carrying the date for every input, whatever the config.
HoraDayResult build_hora_day(CivilDate date, const EngineConfig&) {
  return PolarDayError{date};
}
HoraDayResult build_hora_day_uncalibrated(CivilDate date, const EngineConfig&) {
  return PolarDayError{date};
}
// Takes the instant's own UTC date as it is, with no shift for zone or sunrise.
CivilDate vedic_date_of(UtcDateTime instant, const EngineConfig&) {
  return instant.date;
}
// The instant plays no part: the position holds the day's first Hora whatever the time.
HoraPosition find_hora_position(const HoraDay& day, UtcDateTime) {
  return HoraPosition{day.horas[0], {}, 0, 0, day.date, {}};
}
HoraPosition hora_position_at_clock_time(const HoraDay& day, unsigned, unsigned, unsigned) {
  return HoraPosition{day.horas[0], {}, 0, 0, day.date, {}};
}
std::string format_clock_time(UtcDateTime, const ZoneId&, bool, bool) {
  return {};
}
std::string format_compact_time(UtcDateTime, const ZoneId&, bool) {
  return {};
}
std::string zone_abbreviation(UtcDateTime, const ZoneId&) {
  return {};
}
bool offset_changes_within(const HoraDay&) {
  return false;
}
std::string format_min_sec(std::int64_t) {
  return {};
}
std::string_view weekday_abbreviation(int) {
  return {};
}
std::string format_date(CivilDate date) {
  return format_civil_date(date);
}

}  // namespace orbilane
