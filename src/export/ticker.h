// The ticker: the current Hora and Sub-Hora as one short text, in the shapes
// the status item and "--print-now" show, with its tooltip and countdowns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "astronomy/time_zone.h"
#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"
#include "hora/hora_day.h"
#include "hora/planet.h"

namespace orbilane {

struct TickerOptions {
  bool short_names = false;  // "Sun", "Moo", ... instead of glyphs
  bool clock_24h = false;
  bool highlight = true;    // brackets around the active Sub-Hora
  bool text_glyphs = true;  // a text-presentation selector after Mars and Venus
  DisplayMode mode = DisplayMode::full;
};

// From the settings; the mode is the configured one (the status item shrinks
// it with effective_display_mode).
TickerOptions ticker_options(const AppSettings& settings, bool text_glyphs);

// The glyph (with U+FE0E after Mars and Venus when text_glyphs) or the
// three-letter short name.
std::string planet_label(Planet planet, bool short_names, bool text_glyphs);

// "☉-6:12 To 7:15 ->SL: ♂︎:6:43"; ignores mode and highlight.
std::string ticker_line(const HoraPosition& position, const ZoneId& zone,
                        const TickerOptions& options);
// Every Sub-Hora of the Hora with its end time, in the shape of options.mode.
std::string ticker_text(const HoraPosition& position, const ZoneId& zone,
                        const TickerOptions& options);
// The full shape followed by the time left in the Sub-Hora and the Hora.
std::string ticker_tooltip(const HoraPosition& position, const ZoneId& zone,
                           const TickerOptions& options, UtcDateTime now);
// The time left in the Sub-Hora and in the Hora, each in whole minutes
// rounded down: {"12 min left in Saturn Sub-Hora", "40 min left in Sun Hora"}.
std::array<std::string, 2> ticker_countdowns(const HoraPosition& position, UtcDateTime now);
// "59:05" below an hour, "1:02:03" from an hour on.
std::string format_countdown(std::uint64_t seconds);

// The shape that fits a menu bar `width` points wide, when shrinking is on.
DisplayMode effective_display_mode(DisplayMode mode, bool shrink, float width);

}  // namespace orbilane
