#include "ui/content_scale.h"

#include <cmath>

namespace orbilane {

void apply_content_scale(ImGuiIO& io, float content_scale) {
  if (!std::isfinite(content_scale) || content_scale <= 0.0f) return;
  // The part of the scale the platform has not applied yet.
  const float remaining = content_scale / io.DisplayFramebufferScale.x;
  if (std::fabs(remaining - 1.0f) < 1e-3f) return;
  io.DisplaySize.x /= remaining;
  io.DisplaySize.y /= remaining;
  io.DisplayFramebufferScale.x *= remaining;
  io.DisplayFramebufferScale.y *= remaining;
  if (ImGui::IsMousePosValid(&io.MousePos)) {
    io.MousePos.x /= remaining;
    io.MousePos.y /= remaining;
  }
}

}  // namespace orbilane
