/*
 * Supplies the views with fonts, styled text, text measuring, separators and framed boxes on top
 * of ImGui. The fonts and the colour scheme are process-wide state, set through use_window_fonts
 * and use_colour_scheme. ScopedFrame keeps a stack of open frames, and available_width and
 * available_height read its top, so the helpers that align, wrap or draw lines stop at the
 * innermost frame's margins rather than at the window's edge. The Scoped types undo in their
 * destructors what they set up in ImGui.
 */
#include "ui/view_style.h"

#include <algorithm>
#include <string>
#include <vector>

namespace orbilane::ui {
namespace {

// ImGui's own state is process-wide; the fonts registered in its atlas are
// too.
WindowFonts& window_fonts() {
  static WindowFonts fonts;
  return fonts;
}
bool g_fonts_loaded = false;
ColourScheme g_scheme = ColourScheme::light;

// The open frames, innermost last: the right edge of their content and the
// room their margins keep below it.
struct OpenFrame {
  float content_right;
  // Adds up over all open frames: one with a margin of 8 inside another with 8 holds 16.
  float bottom_margins;
};
std::vector<OpenFrame>& open_frames() {
  static std::vector<OpenFrame> frames;
  return frames;
}

}  // namespace

void use_window_fonts(const WindowFonts& fonts) {
  window_fonts() = fonts;
  g_fonts_loaded = true;
}

void use_colour_scheme(ColourScheme scheme) {
  g_scheme = scheme;
}

ColourScheme current_colour_scheme() {
  return g_scheme;
}

// Before use_window_fonts, or when the lookup gives null, ImGui's current font stands in, whatever
// its size; callers apply the size themselves.
ImFont* font_for(Face face, float size) {
  ImFont* font =
      g_fonts_loaded
          ? window_fonts().font(face == Face::bold ? FontFamily::bold : FontFamily::regular, size)
          : nullptr;
  return font ? font : ImGui::GetFont();
}

// SetWindowFontScale acts on the current window, so the object has to end in the window it began
// in. A font of logical size 12 asked for at 15 gets a scale of 1.25.
ScopedFont::ScopedFont(Face face, float size) {
  ImFont* font = font_for(face, size);
  ImGui::PushFont(font);
  // A font loaded at another size is scaled to the asked one.
  ImGui::SetWindowFontScale(size / logical_size(*font));
}

ScopedFont::~ScopedFont() {
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopFont();
}

bool styled_text(std::string_view text, const TextStyle& style) {
  const ScopedFont font(style.face, style.size);
  ImGui::PushStyleColor(ImGuiCol_Text, colour(style.colour));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopStyleColor();
  return ImGui::IsItemClicked(ImGuiMouseButton_Left);
}

void styled_wrapped_text(std::string_view text, const TextStyle& style) {
  const ScopedFont font(style.face, style.size);
  ImGui::PushStyleColor(ImGuiCol_Text, colour(style.colour));
  // The wrap position is an x in the window, not a width, hence the sum; it makes the text break
  // at the frame's content edge.
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + available_width());
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
}

ImVec2 text_extent(std::string_view text, Face face, float size) {
  ImFont* font = font_for(face, size);
  return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
}

void paint_text_left_centre(ImDrawList* list, ImVec2 anchor, std::string_view text,
                            const TextStyle& style) {
  const ImVec2 extent = text_extent(text, style.face, style.size);
  list->AddText(font_for(style.face, style.size), style.size,
                ImVec2(anchor.x, anchor.y - extent.y * 0.5f), colour(style.colour), text.data(),
                text.data() + text.size());
}

void paint_text_centred(ImDrawList* list, ImVec2 centre, std::string_view text,
                        const TextStyle& style) {
  paint_text_centred(list, centre, text, style.face, style.size, colour(style.colour));
}

void paint_text_centred(ImDrawList* list, ImVec2 centre, std::string_view text, Face face,
                        float size, ImU32 packed) {
  const ImVec2 extent = text_extent(text, face, size);
  list->AddText(font_for(face, size), size,
                ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f), packed, text.data(),
                text.data() + text.size());
}

float available_width() {
  if (open_frames().empty()) return ImGui::GetContentRegionAvail().x;
  return std::max(0.0f, open_frames().back().content_right - ImGui::GetCursorScreenPos().x);
}

float available_height() {
  const float margins = open_frames().empty() ? 0.0f : open_frames().back().bottom_margins;
  // ImGui's room reaches down to the window's own limit, but each open frame still adds its lower
  // margin when it closes, so those are taken off.
  return std::max(0.0f, ImGui::GetContentRegionAvail().y - margins);
}

void same_line_right_aligned(float item_width) {
  const float right = ImGui::GetCursorScreenPos().x + available_width();
  ImGui::SameLine();
  const ImVec2 cursor = ImGui::GetCursorScreenPos();
  // With the edge at 400, an item 100 wide starts at 300; if the earlier text ends beyond that,
  // the item follows it and overruns the edge instead of covering the text.
  ImGui::SetCursorScreenPos(ImVec2(std::max(cursor.x, right - item_width), cursor.y));
}

bool right_aligned_button(const char* label) {
  // The `true` leaves out what follows "##" in the label, as the button does when it draws it.
  const float width =
      ImGui::CalcTextSize(label, nullptr, true).x + 2.0f * ImGui::GetStyle().FramePadding.x;
  same_line_right_aligned(width);
  return ImGui::Button(label);
}

namespace {

void line_across(ImU32 packed) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float width = available_width();
  ImGui::Dummy(ImVec2(width, 1.0f));
  ImGui::GetWindowDrawList()->AddLine(ImVec2(origin.x, origin.y + 0.5f),
                                      ImVec2(origin.x + width, origin.y + 0.5f), packed, 1.0f);
}

}  // namespace

void separator_line(Rgb rgb) {
  line_across(colour(rgb));
}

// ImGui puts the item spacing after every item, the last one's included;
// the strip takes it back so that the room is what is asked for. This
// keeps the day page's frames compact enough for three schedule rows in the
// smallest window.
void spaced_separator_line(float above, Rgb rgb, float below) {
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() - spacing + above);
  separator_line(rgb);
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() - spacing + below);
}

void standard_separator() {
  line_across(ImGui::GetColorU32(ImGuiCol_Separator));
}

ScopedWidgetBorders::ScopedWidgetBorders() {
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
}

ScopedWidgetBorders::~ScopedWidgetBorders() {
  ImGui::PopStyleVar();
}

// ImGui's item spacing comes on top: with a spacing of 4, space(8) moves the next item down by 12.
void space(float amount) {
  ImGui::Dummy(ImVec2(amount, amount));
}

void gap(float amount) {
  ImGui::Dummy(ImVec2(amount, 0.0f));
  ImGui::SameLine(0.0f, 0.0f);
}

ScopedFrame::ScopedFrame(const FrameStyle& style) : style_(style), depth_(open_frames().size()) {
  start_ = ImGui::GetCursorScreenPos();
  // Read before the push below, so it is the room in the enclosing frame.
  const float outer = style.width > 0.0f ? style.width : available_width();
  inner_width_ = std::max(0.0f, outer - 2.0f * style.margin_x);
  const float outer_margins = open_frames().empty() ? 0.0f : open_frames().back().bottom_margins;
  open_frames().push_back(
      {start_.x + style.margin_x + inner_width_, outer_margins + style.margin_y});
  // The background's height is known only once the content is laid out, so the content goes to
  // channel 1 and the destructor paints the fill into channel 0, which Merge puts underneath.
  splitter_.Split(ImGui::GetWindowDrawList(), 2);
  splitter_.SetCurrentChannel(ImGui::GetWindowDrawList(), 1);
  ImGui::BeginGroup();
  ImGui::SetCursorScreenPos(ImVec2(start_.x + style.margin_x, start_.y + style.margin_y));
  ImGui::BeginGroup();
  ImGui::PushItemWidth(inner_width_);
}

ScopedFrame::~ScopedFrame() {
  open_frames().resize(depth_);
  ImGui::PopItemWidth();
  ImGui::EndGroup();
  const ImVec2 content_max = ImGui::GetItemRectMax();
  const float outer_width =
      style_.width > 0.0f ? style_.width : inner_width_ + 2.0f * style_.margin_x;
  // Content wider than the frame widens it: start 10, width 300, content up to 320 and a margin of
  // 12 end at 332, not 310.
  const ImVec2 end(std::max(start_.x + outer_width, content_max.x + style_.margin_x),
                   content_max.y + style_.margin_y);
  // The empty item covers the margins too, so that the outer group, and with it the cursor, ends
  // below the whole frame.
  ImGui::SetCursorScreenPos(start_);
  ImGui::Dummy(ImVec2(end.x - start_.x, end.y - start_.y));
  ImGui::EndGroup();

  ImDrawList* list = ImGui::GetWindowDrawList();
  splitter_.SetCurrentChannel(list, 0);
  list->AddRectFilled(start_, end, colour(style_.fill), style_.radius);
  if (style_.stroke) {
    list->AddRect(start_, end, colour(style_.stroke_colour), style_.radius, 0, 1.0f);
  }
  splitter_.Merge(list);
}

}  // namespace orbilane::ui
