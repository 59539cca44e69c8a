#include "export/ticker.h"

#include <cstdio>

#include "hora/clock_text.h"

namespace orbilane {
namespace {

// Asks for the text (not emoji) presentation of the two glyphs that some
// fonts otherwise draw as coloured emoji.
constexpr std::string_view TEXT_PRESENTATION = "\uFE0E";

std::string time_of(UtcDateTime instant, const ZoneId& zone, const TickerOptions& options) {
  return format_compact_time(instant, zone, options.clock_24h);
}

std::string label(Planet planet, const TickerOptions& options) {
  return planet_label(planet, options.short_names, options.text_glyphs);
}

std::string full_text(const HoraPosition& position, const ZoneId& zone,
                      const TickerOptions& options) {
  const Hora& hora = position.hora;
  std::string text = label(hora.lord, options) + "-" + time_of(hora.start, zone, options) + " To " +
                     time_of(hora.end, zone, options) + " ->SL: ";
  for (std::size_t k = 0; k < hora.sub_horas.size(); ++k) {
    const SubHora& sub_hora = hora.sub_horas[k];
    const std::string item =
        label(sub_hora.lord, options) + ":" + time_of(sub_hora.end, zone, options);
    if (k > 0) text += ", ";
    text += options.highlight && k == position.sub_hora_index ? "[" + item + "]" : item;
  }
  return text;
}

std::string compact_text(const HoraPosition& position, const ZoneId& zone,
                         const TickerOptions& options) {
  const Hora& hora = position.hora;
  std::string text = label(hora.lord, options) + " " + time_of(hora.start, zone, options) +
                     "\u2013" + time_of(hora.end, zone, options) + " \u2502 ";
  for (std::size_t k = 0; k < hora.sub_horas.size(); ++k) {
    const SubHora& sub_hora = hora.sub_horas[k];
    const std::string item = label(sub_hora.lord, options) + time_of(sub_hora.end, zone, options);
    if (k > 0) text += " ";
    text += options.highlight && k == position.sub_hora_index ? "[" + item + "]" : item;
  }
  return text;
}

std::string minimal_text(const HoraPosition& position, const ZoneId& zone,
                         const TickerOptions& options) {
  return label(position.hora.lord, options) + "\u2192" + time_of(position.hora.end, zone, options) +
         " \u00B7 " + label(position.sub_hora.lord, options) + "\u2192" +
         time_of(position.sub_hora.end, zone, options);
}

std::uint64_t seconds_left(UtcDateTime end, UtcDateTime now) {
  const std::int64_t left = difference_seconds(end, now);
  return left < 0 ? 0 : static_cast<std::uint64_t>(left);
}

}  // namespace

TickerOptions ticker_options(const AppSettings& settings, bool text_glyphs) {
  return TickerOptions{
      settings.planet_labels == PlanetLabels::short_names,
      settings.clock_format == ClockFormat::hour24,
      settings.highlight_active_sub_hora,
      text_glyphs,
      settings.display_mode,
  };
}

std::string planet_label(Planet planet, bool short_names, bool text_glyphs) {
  if (short_names) return std::string(planet_short_name(planet));
  std::string glyph(planet_glyph(planet));
  if (text_glyphs && (planet == Planet::mars || planet == Planet::venus)) {
    glyph += TEXT_PRESENTATION;
  }
  return glyph;
}

std::string ticker_line(const HoraPosition& position, const ZoneId& zone,
                        const TickerOptions& options) {
  const Hora& hora = position.hora;
  return label(hora.lord, options) + "-" + time_of(hora.start, zone, options) + " To " +
         time_of(hora.end, zone, options) + " ->SL: " + label(position.sub_hora.lord, options) +
         ":" + time_of(position.sub_hora.end, zone, options);
}

std::string ticker_text(const HoraPosition& position, const ZoneId& zone,
                        const TickerOptions& options) {
  switch (options.mode) {
    case DisplayMode::compact:
      return compact_text(position, zone, options);
    case DisplayMode::minimal:
      return minimal_text(position, zone, options);
    case DisplayMode::full:
      break;
  }
  return full_text(position, zone, options);
}

std::string ticker_tooltip(const HoraPosition& position, const ZoneId& zone,
                           const TickerOptions& options, UtcDateTime now) {
  TickerOptions full = options;
  full.mode = DisplayMode::full;
  return ticker_text(position, zone, full) + " (" +
         format_countdown(seconds_left(position.sub_hora.end, now)) + " left in " +
         std::string(planet_name(position.sub_hora.lord)) + " sub-hora, " +
         format_countdown(seconds_left(position.hora.end, now)) + " left in " +
         std::string(planet_name(position.hora.lord)) + " hora)";
}

std::string format_countdown(std::uint64_t seconds) {
  char text[48];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu",
                  static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds % 3600 / 60),
                  static_cast<unsigned long long>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%02llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
  }
  return text;
}

DisplayMode effective_display_mode(DisplayMode mode, bool shrink, float width) {
  if (!shrink) return mode;
  switch (mode) {
    case DisplayMode::full:
      if (width >= 450.0f) return DisplayMode::full;
      return width >= 310.0f ? DisplayMode::compact : DisplayMode::minimal;
    case DisplayMode::compact:
      return width >= 310.0f ? DisplayMode::compact : DisplayMode::minimal;
    case DisplayMode::minimal:
      break;
  }
  return DisplayMode::minimal;
}

}  // namespace orbilane
