// The ticker for status bars that take text rather than tray icons (waybar,
// polybar, i3blocks): the line of --print-now, printed again at every
// Sub-Hora change and after a clock jump, until the mode is stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/app_settings.h"
#include "platform/clock.h"
#include "platform/wall_clock_alarm.h"

namespace orbilane {

enum class WatchFormat : std::uint8_t {
  text,  // the --print-now line
  json,  // one waybar custom-module object a line
};

enum class LineWritten : std::uint8_t { written, reader_gone, failed };

struct WatchContext {
  const AppSettings& settings;
  Clock& clock;
  WallClockAlarm& alarm;
  std::stop_token stop;
  // Writes one whole line, line feed included, at once.
  std::function<LineWritten(std::string_view line)> write_line;
};

// Runs until the stop is requested or the output's reader goes away (status
// 0), or the output fails otherwise (status 1). Waits between lines on the
// alarm alone: nothing wakes it but the next Sub-Hora boundary, a set clock
// or the stop.
int watch_mode(const WatchContext& context, WatchFormat format);

// `text` as a JSON string literal, quotes included; UTF-8 passes unchanged.
std::string json_string(std::string_view text);

}  // namespace orbilane
