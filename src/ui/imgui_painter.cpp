/*
 * Turns the painter's shapes and texts into calls on an ImGui draw list, converting points and
 * colours on the way. The list is borrowed and must outlive the painter; no other state is kept
 * between calls.
 */
#include "ui/imgui_painter.h"

#include <vector>

#include "ui/view_style.h"

namespace orbilane::ui {
namespace {

ImVec2 to_imgui(PointF p) {
  return {p.x, p.y};
}

}  // namespace

void ImGuiPainter::rect_filled(BoxF box, Rgb rgb, float radius) {
  list_->AddRectFilled({box.left, box.top}, {box.right, box.bottom}, colour(rgb), radius);
}

void ImGuiPainter::rect_outline(BoxF box, Rgb rgb, float radius, float width) {
  list_->AddRect({box.left, box.top}, {box.right, box.bottom}, colour(rgb), radius, 0, width);
}

void ImGuiPainter::line(PointF from, PointF to, Rgb rgb, float width) {
  list_->AddLine(to_imgui(from), to_imgui(to), colour(rgb), width);
}

void ImGuiPainter::polygon_filled(std::span<const PointF> corners, Rgb rgb) {
  std::vector<ImVec2> points;
  points.reserve(corners.size());
  for (const PointF& p : corners) points.push_back(to_imgui(p));
  // ImGui fills this as a convex shape, so the corners must run in order around a convex outline.
  list_->AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), colour(rgb));
}

void ImGuiPainter::circle_filled(PointF centre, float radius, Rgb rgb) {
  list_->AddCircleFilled(to_imgui(centre), radius, colour(rgb));
}

void ImGuiPainter::circle_outline(PointF centre, float radius, Rgb rgb, float width) {
  // A segment count of 0 lets ImGui choose one from the radius.
  list_->AddCircle(to_imgui(centre), radius, colour(rgb), 0, width);
}

TextSize ImGuiPainter::text_size(std::string_view text, float size) {
  const ImVec2 extent = text_extent(text, Face::bold, size);
  return {extent.x, extent.y};
}

void ImGuiPainter::text(PointF at, TextAnchor anchor, std::string_view text, float size, Rgb rgb) {
  // AddText wants the top left corner, so the text is measured first, in the face and size it is
  // drawn with.
  const BoxF box = anchored_box(at, text_size(text, size), anchor);
  list_->AddText(font_for(Face::bold, size), size, {box.left, box.top}, colour(rgb), text.data(),
                 text.data() + text.size());
}

}  // namespace orbilane::ui
