/*
 * Paints the share card in one pass over a single pixel buffer. The active Hora and Sub-Hora are
 * looked up once for the given instant, then rectangles go down first and text on top, since later
 * drawing covers earlier. Clock times of the Hora box are formatted here from the day's zone,
 * while the Panchang values are printed as their struct holds them. The shorter overload supplies
 * the default fonts and hands over to the full one.
 */
#include "export/share_card.h"

#include <fmt/format.h>

#include <cctype>
#include <string>

#include "core/version.h"
#include "hora/clock_text.h"
#include "hora/planet.h"
#include "icon/planet_badge.h"
#include "icon/text.h"
#include "platform/unicode_text.h"

namespace orbilane {
namespace {

constexpr Rgb BACKGROUND = 0x070A13;
constexpr Rgb TOP_BAND = 0xF59E0B;
constexpr Rgb PANEL = 0x0F172A;
constexpr Rgb RULE = 0x1E293B;
constexpr Rgb HORA_BOX = 0x172554;
constexpr Rgb AMBER = 0xFBBF24;
constexpr Rgb SLATE = 0x94A3B8;
constexpr Rgb SKY = 0x7DD3FC;
constexpr Rgb SNOW = 0xF8FAFC;
constexpr Rgb MUTED = 0xCBD5E1;
constexpr Rgb GREEN = 0x4ADE80;
constexpr Rgb ROSE = 0xFB7185;

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char above 127 can be.
std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The render function fills this by position, so the field order must match its braces: x, y,
// colour, bold, size, text.
struct TextLine {
  float x;
  float y;
  Rgb colour;
  bool bold;
  float size;
  std::string text;
};

}  // namespace

PixelBuffer render_share_card(const ShareCardInputs& in, const FontSet& fonts) {
  const HoraDay& day = in.day;
  const PanchangDay& p = in.panchang;
  // This local holds copies of the Hora and Sub-Hora, and the two references below point into it.
  const HoraPosition position = find_hora_position(day, in.now);
  const Hora& hora = position.hora;
  const SubHora& sub = position.sub_hora;
  const bool clock_24h = clock_24h_of(in.clock_format);
  // On a day whose zone offset changes, both ranges in the Hora box carry the zone, so a repeated
  // clock hour stays readable.
  const bool with_zone = offset_changes_within(day);
  const auto t = [&](UtcDateTime x) {
    return format_clock_time(x, day.zone, clock_24h, with_zone);
  };

  PixelBuffer card(SHARE_CARD_WIDTH, SHARE_CARD_HEIGHT);
  auto text = [&](const TextLine& line) {
    draw_text(card, fonts, line.bold, line.colour, line.text, line.x, line.y, line.size);
  };

  fill_rect(card, 0, 0, 960, 500, BACKGROUND);
  fill_rect(card, 0, 0, 960, 6, TOP_BAND);
  // The rectangles are given by two corners: 936 and 476 leave the same 24 pixel margin as at the
  // left and top.
  fill_rect(card, 24, 24, 936, 476, PANEL);
  fill_rect(card, 44, 102, 916, 104, RULE);
  text({48, 66, AMBER, true, 28, upper_ascii(SITE_HOST) + " | VEDIC HORA & PANCHANG"});
  text({48, 92, SLATE, false, 18,
        fmt::format("Location: {}   |   Date: {} ({})",
                    spaces_for_control_characters(in.location_name), format_date(day.date),
                    weekday_abbreviation(day.weekday))});
  fill_rect(card, 44, 118, 916, 206, HORA_BOX);
  draw_planet_symbol(card, fonts, hora.lord, {88.0f, 162.0f}, 28.0f);
  text({132, 154, 0xFFFFFF, true, 26,
        fmt::format("Active Hora: {} ({} to {})", planet_name(hora.lord), t(hora.start),
                    t(hora.end))});
  text({132, 186, SKY, true, 20,
        fmt::format("Active Sub-Hora: {} ({} to {})", planet_name(sub.lord), t(sub.start),
                    t(sub.end))});
  text(
      {48, 246, AMBER, true, 20, fmt::format("Sunrise: {}   |   Sunset: {}", p.sunrise, p.sunset)});
  text({48, 284, SNOW, true, 20, fmt::format("Tithi: {} till {}", p.tithi, p.tithi_end)});
  text({48, 320, SNOW, true, 20,
        fmt::format("Nakshatra: {} till {}", p.nakshatra, p.nakshatra_end)});
  text({48, 356, MUTED, false, 20, fmt::format("Yoga: {} till {}", p.yoga, p.yoga_end)});
  text({48, 392, MUTED, false, 20, fmt::format("Karana: {} till {}", p.karana, p.karana_end)});
  // The right column starts at x = 500 and reuses the left column's y values, so a row must be
  // moved in both.
  text({500, 246, GREEN, true, 20, fmt::format("Abhijit Muhurta: {}", p.abhijit)});
  text({500, 284, GREEN, true, 20, fmt::format("Brahma Muhurth: {}", p.brahma_muhurta)});
  text({500, 320, ROSE, true, 20, fmt::format("Rahu Kalam: {}", p.rahu_kalam)});
  text({500, 356, MUTED, false, 20, fmt::format("Yamaganda: {}", p.yamaganda)});
  text({500, 392, MUTED, false, 20, fmt::format("Varjyam: {}", p.varjyam)});
  fill_rect(card, 44, 422, 916, 424, RULE);
  text({48, 454, AMBER, true, 17,
        fmt::format("Get Orbilane for macOS Menu Bar & Windows Taskbar at {}", SITE_URL)});
  return card;
}

PixelBuffer render_share_card(const ShareCardInputs& inputs) {
  return render_share_card(inputs, default_font_set());
}

}  // namespace orbilane
