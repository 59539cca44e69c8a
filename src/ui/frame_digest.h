// What a rendered ImGui frame would put on the screen, as one number: two
// frames with the same digest draw the same pixels, so the second need not be
// rasterised or swapped. On a software renderer the rasterising is most of
// a visible window's cost, and most once-a-second frames change nothing.
#pragma once

#include <cstdint>

struct ImDrawData;

namespace orbilane::ui {

// Every vertex, index and command of every list, the display's size and the
// framebuffer's scale.
std::uint64_t frame_digest(const ImDrawData& draw_data);

}  // namespace orbilane::ui
