#include <string>

#include <fmt/format.h>

#include "astronomy/engine_config.h"
#include "hora/clock_text.h"
#include "hora/planet.h"
#include "main/json_output.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"
#include "panchang/panchang_day.h"
#include "panchang/panchang_tables.h"

namespace orbilane {
namespace {

// The lines of the day page's Panchang block, left column then right column.
std::string panchang_text(const PanchangDay& p) {
  return fmt::format(
      "Sunrise: {} to: {}\n"
      "Thithi: {} ({}) till {}\n"
      "Yoga: {} till {}\n"
      "Karana: {} till {}\n"
      "Rahu Kalam: {}\n"
      "Dur Muhurtam: {}\n"
      "Karana 2: {} till {}\n"
      "Varjyam: {}\n"
      "Moonrise: {} to: {}\n"
      "Star: {} ({}) till {}\n"
      "Sunsign: {}\n"
      "Moonsign: {}\n"
      "Yamaganda: {}\n"
      "Gulikai Kalam: {}\n"
      "Abhijit: {}\n"
      "Brahma Muhurth: {}",
      p.sunrise, p.sunset, p.tithi, planet_glyph(p.tithi_lord), p.tithi_end, p.yoga, p.yoga_end,
      p.karana, p.karana_end, p.rahu_kalam, p.dur_muhurtam, p.karana2, p.karana2_end, p.varjyam,
      p.moonrise, p.moonset, p.nakshatra, planet_glyph(p.nakshatra_lord), p.nakshatra_end,
      p.sun_sign, p.moon_sign, p.yamaganda, p.gulikai_kalam, p.abhijit, p.brahma_muhurta);
}

// A limb or sign: its number counted from 1 in its table, and its name.
Json named_json(std::size_t index, std::string_view name) {
  return Json{{"number", index + 1}, {"name", name}};
}

// The same content as the text, from the instants before they are written.
Json panchang_json(CivilDate date, Json location, const PanchangInstants& p, const ZoneId& zone) {
  const LimbIndices& index = p.limbs.indices;
  const auto at = [&zone](UtcDateTime instant) { return instant_json(instant, zone); };
  const auto range = [&at](const TimeRange& r) {
    return Json{{"start", at(r.start)}, {"end", at(r.end)}};
  };
  const auto limb = [&at](Json named, UtcDateTime end) {
    named["end"] = at(end);
    return named;
  };
  Json tithi = named_json(index.tithi, TITHI_NAMES[index.tithi]);
  tithi["lord"] = planet_name(tithi_lord(index.tithi));
  Json nakshatra = named_json(index.nakshatra, NAKSHATRAS[index.nakshatra].name);
  nakshatra["lord"] = planet_name(NAKSHATRAS[index.nakshatra].lord);
  return Json{
      {"date", format_date(date)},
      {"location", std::move(location)},
      {"sunrise", at(p.reference.sunrise)},
      {"sunset", at(p.reference.sunset)},
      // Without a sunrise or sunset (a polar date) every time hangs on fixed
      // stand-ins, which a script should be able to tell from real ones.
      {"sun_times_stand_in", p.reference.stand_in},
      // null where the Moon does not rise within two days (precise only).
      {"moonrise", p.moon ? at(p.moon->moonrise) : Json(nullptr)},
      {"moonset", p.moon ? at(p.moon->moonset) : Json(nullptr)},
      {"tithi", limb(std::move(tithi), p.limbs.tithi_end)},
      {"nakshatra", limb(std::move(nakshatra), p.limbs.nakshatra_end)},
      {"yoga", limb(named_json(index.yoga, YOGA_NAMES[index.yoga]), p.limbs.yoga_end)},
      {"karana", limb(named_json(index.karana, karana_name(index.karana)), p.limbs.karana_end)},
      {"karana2", limb(named_json(index.karana2, karana_name(index.karana2)), p.limbs.karana2_end)},
      {"sun_sign", named_json(index.sun_sign, SIGN_NAMES[index.sun_sign])},
      {"moon_sign", named_json(index.moon_sign, SIGN_NAMES[index.moon_sign])},
      {"rahu_kalam", range(p.periods.rahu_kalam)},
      {"yamaganda", range(p.periods.yamaganda)},
      {"gulikai_kalam", range(p.periods.gulikai_kalam)},
      {"dur_muhurtam", range(p.periods.dur_muhurtam)},
      {"abhijit", range(p.periods.abhijit)},
      {"brahma_muhurta", range(p.periods.brahma_muhurta)},
      {"varjyam", range(p.periods.varjyam)}};
}

}  // namespace

// The Panchang of the date, or of the present Vedic date without one. It
// never fails: a polar date uses fixed stand-in times.
int print_panchang_mode(const PrintContext& context, std::optional<CivilDate> date,
                        OutputFormat format) {
  const EngineConfig config = engine_config(context.settings);
  const CivilDate day = day_to_build(context, config, date);
  if (format == OutputFormat::json) {
    return print_json(
        context,
        panchang_json(day, location_json(context.settings, config),
                      panchang_instants(day, config.latitude, config.longitude, config.calculation),
                      config.zone));
  }
  const PanchangDay panchang = compute_panchang(day, config, context.settings.clock_format);
  return print_text(context, panchang_text(panchang));
}

}  // namespace orbilane
