#include "main/watch_mode.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>
#include <variant>

#include <fmt/format.h>

#include "astronomy/engine_config.h"
#include "export/ticker.h"
#include "hora/hora_day.h"
#include "hora/planet.h"
#include "main/print_mode_support.h"
#include "platform/clock_jump.h"

namespace orbilane {
namespace {

using std::chrono::system_clock;

// A day that cannot be built is looked at again this often, as the status
// item does: the location or the date may move on to one with a sunrise.
constexpr std::chrono::seconds POLAR_RETRY{30};

// The waybar class of a polar day, which has no Hora lord.
constexpr std::string_view POLAR_CLASS = "polar";

// What one line shows, and until when it holds.
struct TickerSnapshot {
  std::string text;
  std::string tooltip;
  std::string css_class;
  std::optional<UtcDateTime> next_change;  // none on a polar day
  // The day, Hora and Sub-Hora shown; none on a polar day.
  std::optional<std::tuple<CivilDate, std::uint32_t, std::uint32_t>> shown_at;
};

std::string lower_case(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; });
  return lower;
}

// When the shown position next changes: at the end of its Sub-Hora, except
// for the day's last one. That one holds past the calibrated next sunrise,
// until the Vedic date moves on at the computed sunrise; none when that
// cannot be found (a polar neighbour), which is looked at again later.
std::optional<UtcDateTime> next_change_after(const HoraDay& day, const HoraPosition& position,
                                             UtcDateTime now, const EngineConfig& config) {
  const bool last_of_day = position.hora_index + 1 == HORAS_PER_DAY &&
                           position.sub_hora_index + 1 == position.hora.sub_horas.size();
  if (!last_of_day) return position.next_change;
  const HoraDayResult next = build_hora_day_uncalibrated(next_date(day.date), config);
  if (const auto* next_day = std::get_if<HoraDay>(&next); next_day && now < next_day->sunrise) {
    return next_day->sunrise;
  }
  return std::nullopt;
}

// The line the panel item shows at the same instant: the calibrated schedule
// of the instant's Vedic date, as the running application follows it, so a
// status bar and the panel never name different lords.
TickerSnapshot snapshot_at(const AppSettings& settings, UtcDateTime now) {
  const EngineConfig config = engine_config(settings);
  const HoraDayResult result = build_hora_day(vedic_date_of(now, config), config);
  if (const auto* error = std::get_if<PolarDayError>(&result)) {
    return {error->message(), error->message(), std::string(POLAR_CLASS), std::nullopt,
            std::nullopt};
  }
  const HoraDay& day = std::get<HoraDay>(result);
  const HoraPosition position = find_hora_position(day, now);
  const TickerOptions options = ticker_options(settings, false);
  return {ticker_text(position, day.zone, options),
          ticker_tooltip(position, day.zone, options, now),
          lower_case(PLANET_NAMES[planet_code(position.hora.lord)]),
          next_change_after(day, position, now, config),
          std::tuple{position.date, position.hora_index, position.sub_hora_index}};
}

// Another Sub-Hora (or, on a polar day, another failure text).
bool differs(const TickerSnapshot& shown, const TickerSnapshot& now) {
  return shown.shown_at != now.shown_at || shown.text != now.text;
}

std::string line_of(const TickerSnapshot& snapshot, WatchFormat format) {
  if (format == WatchFormat::text) return snapshot.text + '\n';
  return fmt::format("{{\"text\":{},\"tooltip\":{},\"class\":{}}}\n", json_string(snapshot.text),
                     json_string(snapshot.tooltip), json_string(snapshot.css_class));
}

// When to look again: the next change, or on a polar day (or one whose next
// sunrise cannot be found) half a minute on. The floor keeps a change that
// is already behind from spinning.
system_clock::time_point next_look(const TickerSnapshot& snapshot, system_clock::time_point now) {
  if (!snapshot.next_change) return now + POLAR_RETRY;
  return std::max(to_time_point(*snapshot.next_change), now + std::chrono::seconds(1));
}

}  // namespace

int watch_mode(const WatchContext& context, WatchFormat format) {
  std::optional<TickerSnapshot> shown;
  ClockJumpDetector clock_jumps(context.clock);
  while (!context.stop.stop_requested()) {
    // The same test as the running application's.
    const ClockLook look = clock_jumps.look(context.clock);
    const auto wall = look.wall;
    TickerSnapshot snapshot = snapshot_at(context.settings, from_time_point(wall));
    if (!shown || look.jump || differs(*shown, snapshot)) {
      switch (context.write_line(line_of(snapshot, format))) {
        case LineWritten::written:
          break;
        case LineWritten::reader_gone:
          return 0;
        case LineWritten::failed:
          return 1;
      }
    }
    const auto wake_at = next_look(snapshot, wall);
    shown = std::move(snapshot);
    if (context.alarm.wait_until(wake_at, context.stop) == AlarmWake::stopped) break;
  }
  return 0;
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          out += fmt::format("\\u{:04x}", static_cast<unsigned>(ch));
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace orbilane
