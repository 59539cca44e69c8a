// Colours as the views write them, 0xRRGGBB, in ImGui's packed form.
#pragma once

#include <imgui.h>

#include <cstdint>

namespace orbilane {

constexpr ImU32 rgb_colour(std::uint32_t rrggbb) {
  return IM_COL32((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF, 0xFF);
}

// The inverse, for tests and logs: 0xRRGGBB of a packed colour (alpha dropped).
constexpr std::uint32_t rrggbb_of(ImU32 colour) {
  return ((colour >> IM_COL32_R_SHIFT) & 0xFF) << 16 | ((colour >> IM_COL32_G_SHIFT) & 0xFF) << 8 |
         ((colour >> IM_COL32_B_SHIFT) & 0xFF);
}

}  // namespace orbilane
