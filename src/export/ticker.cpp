/*
 * Turns a Hora position into the short texts of the ticker, its tooltip and its countdown lines.
 * Two sets of punctuation drive one shared list builder for the full and compact shapes, while the
 * minimal shape has its own code. Settings become options first, and a caller short of room can
 * reduce the mode before asking for the text. Remaining times are measured from a passed instant
 * and stop at zero.
 */
#include "export/ticker.h"

#include <cstdio>
#include <string_view>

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

// The punctuation of the two list shapes, which differ in nothing else:
// "<lord><before_start><start><between_times><end><before_list>" and then
// each Sub-Hora as "<lord><lord_to_time><end>", joined by between_items.
struct ListShape {
  // Both shapes are initialised by position, and all five fields have the same type, so swapped
  // entries would compile and merely print wrong punctuation.
  std::string_view before_start;
  std::string_view between_times;
  std::string_view before_list;
  std::string_view lord_to_time;
  std::string_view between_items;
};

// "☉-6:12 To 7:15 ->SL: ♂:6:43, ..."
constexpr ListShape FULL_SHAPE{"-", " To ", " ->SL: ", ":", ", "};
// "☉ 6:12–7:15 │ ♂6:43 ..."
constexpr ListShape COMPACT_SHAPE{" ", "\u2013", " \u2502 ", "", " "};

// Ends with the shape's list opener, so a Sub-Hora item can be appended directly.
std::string hora_head(const Hora& hora, const ZoneId& zone, const TickerOptions& options,
                      const ListShape& shape) {
  return label(hora.lord, options) + std::string(shape.before_start) +
         time_of(hora.start, zone, options) + std::string(shape.between_times) +
         time_of(hora.end, zone, options) + std::string(shape.before_list);
}

// Prints the end time alone, because a Sub-Hora starts where the item before it ends, and the
// first one starts with the Hora.
std::string sub_hora_item(const SubHora& sub_hora, const ZoneId& zone, const TickerOptions& options,
                          const ListShape& shape) {
  return label(sub_hora.lord, options) + std::string(shape.lord_to_time) +
         time_of(sub_hora.end, zone, options);
}

// A Hora without Sub-Horas would give the head alone. The active item is recognised by its index
// in the position, not by comparing times.
std::string list_text(const HoraPosition& position, const ZoneId& zone,
                      const TickerOptions& options, const ListShape& shape) {
  const Hora& hora = position.hora;
  std::string text = hora_head(hora, zone, options, shape);
  for (std::size_t k = 0; k < hora.sub_horas.size(); ++k) {
    const std::string item = sub_hora_item(hora.sub_horas[k], zone, options, shape);
    // The separator goes before each item but the first, and stays outside the brackets of a
    // highlighted one.
    if (k > 0) text += shape.between_items;
    text += options.highlight && k == position.sub_hora_index ? "[" + item + "]" : item;
  }
  return text;
}

// Shows where the Hora ends and then where the active Sub-Hora ends, as in "☉→7:15 · ♂→6:43".
// There is no list, so the highlight option has no effect.
std::string minimal_text(const HoraPosition& position, const ZoneId& zone,
                         const TickerOptions& options) {
  return label(position.hora.lord, options) + "\u2192" + time_of(position.hora.end, zone, options) +
         " \u00B7 " + label(position.sub_hora.lord, options) + "\u2192" +
         time_of(position.sub_hora.end, zone, options);
}

// The clamp must come before the cast: an end 5 seconds in the past would otherwise wrap to a huge
// unsigned number instead of 0.
std::uint64_t seconds_left(UtcDateTime end, UtcDateTime now) {
  const std::int64_t left = difference_seconds(end, now);
  return left < 0 ? 0 : static_cast<std::uint64_t>(left);
}

}  // namespace

TickerOptions ticker_options(const AppSettings& settings, bool text_glyphs) {
  // Filled by position, and the first four fields are all bool, so a reordered struct would still
  // compile with the options mixed up.
  return TickerOptions{
      settings.planet_labels == PlanetLabels::short_names,
      settings.clock_format == ClockFormat::hour24,
      settings.highlight_active_sub_hora,
      text_glyphs,
      settings.display_mode,
  };
}

std::string planet_label(Planet planet, bool short_names, bool text_glyphs) {
  // Short names win, and text_glyphs then has no effect.
  if (short_names) return std::string(planet_short_name(planet));
  std::string glyph(planet_glyph(planet));
  if (text_glyphs && (planet == Planet::mars || planet == Planet::venus)) {
    // The selector acts on the character before it, so it must directly follow the glyph.
    glyph += TEXT_PRESENTATION;
  }
  return glyph;
}

// Uses the full punctuation with just the active Sub-Hora, so no separator or bracket is needed.
std::string ticker_line(const HoraPosition& position, const ZoneId& zone,
                        const TickerOptions& options) {
  return hora_head(position.hora, zone, options, FULL_SHAPE) +
         sub_hora_item(position.sub_hora, zone, options, FULL_SHAPE);
}

std::string ticker_text(const HoraPosition& position, const ZoneId& zone,
                        const TickerOptions& options) {
  switch (options.mode) {
    case DisplayMode::compact:
      return list_text(position, zone, options, COMPACT_SHAPE);
    case DisplayMode::minimal:
      return minimal_text(position, zone, options);
    // Full leaves the switch and shares the final return, which also gives a value outside the
    // enum the full shape.
    case DisplayMode::full:
      break;
  }
  return list_text(position, zone, options, FULL_SHAPE);
}

std::string ticker_tooltip(const HoraPosition& position, const ZoneId& zone,
                           const TickerOptions& options, UtcDateTime now) {
  // Works on a copy so that a compact or minimal ticker still gets the complete list in its
  // tooltip; the other options, highlight included, carry over.
  TickerOptions full = options;
  full.mode = DisplayMode::full;
  return ticker_text(position, zone, full) + " (" +
         format_countdown(seconds_left(position.sub_hora.end, now)) + " left in " +
         std::string(planet_name(position.sub_hora.lord)) + " sub-hora, " +
         format_countdown(seconds_left(position.hora.end, now)) + " left in " +
         std::string(planet_name(position.hora.lord)) + " hora)";
}

std::array<std::string, 2> ticker_countdowns(const HoraPosition& position, UtcDateTime now) {
  const auto line = [now](UtcDateTime end, Planet lord, std::string_view what) {
    // The integer division drops the seconds: 779 seconds left reads 12 min, and the last 59
    // seconds read 0 min.
    return std::to_string(seconds_left(end, now) / 60) + " min left in " +
           std::string(planet_name(lord)) + " " + std::string(what);
  };
  return {line(position.sub_hora.end, position.sub_hora.lord, "Sub-Hora"),
          line(position.hora.end, position.hora.lord, "Hora")};
}

// Hours are printed only from 3600 seconds on, and the leading field is not limited to two digits.
// For 3723 the parts are 3723 / 3600 = 1, 123 / 60 = 2 and 3723 % 60 = 3, giving "1:02:03".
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

// Can only keep or reduce the configured shape. A full ticker becomes compact at width 400 and
// minimal at 300, but a compact one stays compact at 600. Both limits are inclusive, and the 310
// limit appears in two cases that should agree.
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
