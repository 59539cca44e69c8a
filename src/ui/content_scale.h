// Logical points on a high-density display. On X11 GLFW measures the window
// in device pixels, so with a content scale of 2 the 760 x 740 window is
// 1520 x 1480 and ImGui would lay out in pixels. Reporting the display in
// points and the pixels per point as the framebuffer scale lets every view
// keep the sizes it is written with while the renderer fills every pixel
// (the fonts are rasterised for the scale, see fonts.h).
#pragma once

#include <imgui.h>

namespace orbilane {

// Call after the platform backend's NewFrame and before ImGui::NewFrame.
// Where the platform already reports points (framebuffer scale equal to the
// content scale, as on Wayland) nothing changes.
void apply_content_scale(ImGuiIO& io, float content_scale);

}  // namespace orbilane
