// The four ways of drawing the day's positions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orbilane {

// North Indian houses rotate with the ascendant; South and East Indian signs
// stay put; the wheel turns with the ascendant.
enum class ChartStyle : std::uint8_t { south, north, east, wheel };

// The word the command line takes for each style, by code: the wheel is the
// western chart.
inline constexpr std::array<std::string_view, 4> CHART_STYLE_WORDS{"south", "north", "east",
                                                                   "west"};

constexpr std::optional<ChartStyle> chart_style_named(std::string_view word) {
  for (std::size_t code = 0; code < CHART_STYLE_WORDS.size(); ++code) {
    if (CHART_STYLE_WORDS[code] == word) return static_cast<ChartStyle>(code);
  }
  return std::nullopt;
}

}  // namespace orbilane
