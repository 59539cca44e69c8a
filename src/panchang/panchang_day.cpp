/*
 * Computes one date's Panchang in two stages: first the instants, then their text. The reference
 * sunrise comes first, because the limb searches start from it; the Moon times and the muhurta
 * periods follow from the sunrise, the sunset and the limbs. The calculation is chosen once for
 * the date, at its midnight, so all parts of a day come from the same one. Clock format and zone
 * matter only in the second stage.
 */
#include "panchang/panchang_day.h"

#include <variant>

#include "astronomy/calculation.h"
#include "astronomy/swiss_ephemeris.h"
#include "hora/clock_text.h"

namespace orbilane {
namespace {

// Added to the times of the series calculation only: sunrise moves 1 min 55 s earlier and sunset 2
// min 10 s later, which lengthens the reference day by 245 seconds.
constexpr std::int64_t REFERENCE_SUNRISE_SHIFT_SECONDS = -115;
constexpr std::int64_t REFERENCE_SUNSET_SHIFT_SECONDS = 130;
constexpr unsigned POLAR_SUNRISE_HOUR_UTC = 6;
constexpr unsigned POLAR_SUNSET_HOUR_UTC = 18;

class TimeWriter {
 public:
  TimeWriter(const ZoneId& zone, bool clock_24h) : zone_(zone), clock_24h_(clock_24h) {}

  std::string time(UtcDateTime instant) const {
    return format_clock_time(instant, zone_, clock_24h_, false);
  }
  std::string range(const TimeRange& range) const {
    return time(range.start) + " to " + time(range.end);
  }

 private:
  // Held by reference, so the zone must outlive the writer; compute_panchang passes the one inside
  // its `config` argument.
  const ZoneId& zone_;
  bool clock_24h_;
};

}  // namespace

ReferenceSunTimes reference_sun_times(CivilDate date, double latitude_deg, double longitude_deg,
                                      Calculation wanted) {
  const Calculation calculation = calculation_for(wanted, midnight_of(date));
  const SunTimesResult result = sun_times(date, SunriseDefinition::upper_limb_refraction,
                                          latitude_deg, longitude_deg, 0.0, calculation);
  SunTimes times{utc_at(date, POLAR_SUNRISE_HOUR_UTC, 0, 0),
                 utc_at(date, POLAR_SUNSET_HOUR_UTC, 0, 0)};
  const auto* found = std::get_if<SunTimes>(&result);
  if (found != nullptr) times = *found;
  if (calculation == Calculation::precise) return {times.sunrise, times.sunset, found == nullptr};
  return {add_seconds(times.sunrise, REFERENCE_SUNRISE_SHIFT_SECONDS),
          add_seconds(times.sunset, REFERENCE_SUNSET_SHIFT_SECONDS), found == nullptr};
}

PanchangInstants panchang_instants(CivilDate date, double latitude_deg, double longitude_deg,
                                   Calculation wanted) {
  const Calculation calculation = calculation_for(wanted, midnight_of(date));
  PanchangInstants instants;
  // Passes on the calculation already resolved, so that the Sun times match the branch taken
  // below.
  instants.reference = reference_sun_times(date, latitude_deg, longitude_deg, calculation);
  if (calculation == Calculation::precise) {
    instants.limbs = find_limb_times(instants.reference.sunrise, PreciseSky{});
    instants.moon =
        precise_moonrise_moonset(instants.reference.sunrise, latitude_deg, longitude_deg);
  } else {
    instants.limbs = find_limb_times(instants.reference.sunrise, SeriesSky{});
    // This estimate needs the elongation at sunrise, so the limbs have to be found before it.
    instants.moon =
        estimate_moonrise_moonset(instants.reference.sunset, instants.limbs.elongation_deg);
  }
  // The Moon's entry into the Nakshatra usually lies before sunrise, so Varjyam can begin before
  // the reference day does.
  const NakshatraSpan nakshatra{instants.limbs.indices.nakshatra, instants.limbs.nakshatra_start,
                                instants.limbs.nakshatra_end};
  instants.periods = muhurta_periods(instants.reference.sunrise, instants.reference.sunset,
                                     weekday_index(date), nakshatra);
  return instants;
}

PanchangDay compute_panchang(CivilDate date, const EngineConfig& config, ClockFormat clock_format) {
  const PanchangInstants instants =
      panchang_instants(date, config.latitude, config.longitude, config.calculation);
  const LimbTimes& limbs = instants.limbs;
  const LimbIndices& index = limbs.indices;
  const MuhurtaPeriods& periods = instants.periods;
  const TimeWriter write(config.zone, clock_24h_of(clock_format));

  PanchangDay day;
  day.sunrise = write.time(instants.reference.sunrise);
  day.sunset = write.time(instants.reference.sunset);
  // The Moon times are present or absent as a pair; without them both fields show the same text.
  day.moonrise =
      instants.moon ? write.time(instants.moon->moonrise) : std::string(NO_MOONRISE_TEXT);
  day.moonset = instants.moon ? write.time(instants.moon->moonset) : std::string(NO_MOONRISE_TEXT);
  day.tithi_end = write.time(limbs.tithi_end);
  day.nakshatra_end = write.time(limbs.nakshatra_end);
  day.yoga_end = write.time(limbs.yoga_end);
  day.karana_end = write.time(limbs.karana_end);
  day.karana2_end = write.time(limbs.karana2_end);
  day.rahu_kalam = write.range(periods.rahu_kalam);
  day.yamaganda = write.range(periods.yamaganda);
  day.gulikai_kalam = write.range(periods.gulikai_kalam);
  day.dur_muhurtam = write.range(periods.dur_muhurtam);
  day.abhijit = write.range(periods.abhijit);
  day.brahma_muhurta = write.range(periods.brahma_muhurta);
  day.varjyam = write.range(periods.varjyam);
  // The tables are read without a bounds check, relying on limb_indices having reduced each index
  // modulo its count.
  day.tithi = TITHI_NAMES[index.tithi];
  day.nakshatra = NAKSHATRAS[index.nakshatra].name;
  day.yoga = YOGA_NAMES[index.yoga];
  day.sun_sign = SIGN_NAMES[index.sun_sign];
  day.moon_sign = SIGN_NAMES[index.moon_sign];
  // A Karana index is a place among the 60 of a lunar month, so the name comes from a function
  // rather than straight from a table.
  day.karana = karana_name(index.karana);
  day.karana2 = karana_name(index.karana2);
  day.tithi_lord = tithi_lord(index.tithi);
  day.nakshatra_lord = NAKSHATRAS[index.nakshatra].lord;
  return day;
}

}  // namespace orbilane
