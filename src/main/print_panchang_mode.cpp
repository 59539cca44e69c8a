#include <string>

#include <fmt/format.h>

#include "astronomy/engine_config.h"
#include "hora/clock_text.h"
#include "hora/planet.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"
#include "panchang/panchang_day.h"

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

}  // namespace

// The Panchang of the date, or of the present Vedic date without one. It
// never fails: a polar date uses fixed stand-in times.
int print_panchang_mode(const PrintContext& context, std::optional<CivilDate> date) {
  const EngineConfig config = engine_config(context.settings);
  const PanchangDay panchang = compute_panchang(
      day_to_build(context, config, date), config.zone, clock_24h_of(context.settings.clock_format),
      config.latitude, config.longitude, config.calculation);
  return print_text(context, panchang_text(panchang));
}

}  // namespace orbilane
