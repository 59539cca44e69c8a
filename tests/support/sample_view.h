// A throwaway window that stands in for the real views in the harness's own
// tests and in the frame benchmark: text with planet glyphs and ℞ in both
// families, painter text at a size between the loaded ones, a filled
// rectangle and a lord disc at known places, and a few widgets to drive.
#pragma once

#include <imgui.h>

#include <array>
#include <cstdint>
#include <string>

#include "ui/fonts.h"

namespace orbilane::testing {

struct SampleView {
  static constexpr std::uint32_t PANEL_RGB = 0xF9FAFB;
  static constexpr std::uint32_t SWATCH_RGB = 0x2563EB;
  inline static const ImVec2 SWATCH_MIN{40, 400};
  inline static const ImVec2 SWATCH_MAX{240, 460};
  static constexpr std::uint32_t DISC_RGB = 0xDC2626;
  inline static const ImVec2 DISC_CENTRE{300, 430};
  static constexpr float DISC_RADIUS = 13;
  static constexpr float PAINTER_SIZE = 20.16f;  // 24 x 0.84, as a chart draws
  static constexpr int ROW_COUNT = 30;           // in a scrolling box 100 high

  const WindowFonts& fonts;
  int count_clicks = 0;
  bool escape_seen = false;
  bool ctrl_comma_seen = false;
  std::array<char, 64> city{};

  void draw();
};

}  // namespace orbilane::testing
