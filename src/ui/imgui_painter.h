// The painter over an ImGui draw list, for the window: text in the window's
// bold family at the size asked for.
#pragma once

#include <imgui.h>

#include "icon/painter.h"

namespace orbilane::ui {

class ImGuiPainter final : public Painter {
 public:
  explicit ImGuiPainter(ImDrawList* list) : list_(list) {}

  void rect_filled(BoxF box, Rgb colour, float radius) override;
  void rect_outline(BoxF box, Rgb colour, float radius, float width) override;
  void line(PointF from, PointF to, Rgb colour, float width) override;
  void polygon_filled(std::span<const PointF> corners, Rgb colour) override;
  void circle_filled(PointF centre, float radius, Rgb colour) override;
  void circle_outline(PointF centre, float radius, Rgb colour, float width) override;
  TextSize text_size(std::string_view text, float size) override;
  void text(PointF at, TextAnchor anchor, std::string_view text, float size, Rgb colour) override;

 private:
  ImDrawList* list_;
};

}  // namespace orbilane::ui
