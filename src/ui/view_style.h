// What every view shares: colours written as 0xRRGGBB, the two font faces at
// exact sizes, text drawn in a style, separator lines and framed groups.
#pragma once

#include <cstdint>
#include <string_view>

#include <imgui.h>

#include "ui/fonts.h"
#include "ui/palette.h"

namespace orbilane::ui {

// The scheme the views draw in, until the next call; light at first.
void use_colour_scheme(ColourScheme scheme);
ColourScheme current_colour_scheme();

// `rgb` exactly, in either scheme: for marks drawn on a colour of their own
// (a planet's glyph on its disc, the current chart button).
inline ImU32 fixed_colour(Rgb rgb) {
  return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
}
// `rgb` as written for the light look, in the current scheme's palette.
inline ImU32 colour(Rgb rgb) {
  return fixed_colour(palette_colour(rgb, current_colour_scheme()));
}
inline ImVec4 colour4(Rgb rgb) {
  return ImGui::ColorConvertU32ToFloat4(colour(rgb));
}

enum class Face : std::uint8_t { regular, bold };

struct TextStyle {
  Face face = Face::regular;
  float size = 13.0f;
  Rgb colour = 0x111827;
};

// The fonts the views draw with, once loaded; until then ImGui's default.
void use_window_fonts(const WindowFonts& fonts);
// The font of the face loaded for `size`, or the nearest one the atlas has.
ImFont* font_for(Face face, float size);

// Makes `face` at `size` current until the object goes.
class ScopedFont {
 public:
  ScopedFont(Face face, float size);
  ~ScopedFont();
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;
};

// One line of text as an item; true when it was clicked.
bool styled_text(std::string_view text, const TextStyle& style);
// Text broken between words at the right edge of the available room.
void styled_wrapped_text(std::string_view text, const TextStyle& style);
ImVec2 text_extent(std::string_view text, Face face, float size);
// Text painted at a point, anchored by its left edge and vertical middle.
void paint_text_left_centre(ImDrawList* list, ImVec2 anchor, std::string_view text,
                            const TextStyle& style);
void paint_text_centred(ImDrawList* list, ImVec2 centre, std::string_view text,
                        const TextStyle& style);
// The same in a colour given exactly, whatever the scheme.
void paint_text_centred(ImDrawList* list, ImVec2 centre, std::string_view text, Face face,
                        float size, ImU32 packed);

// The room left on the current line and below it, inside the frames that are
// open (ImGui's own figure ignores their margins).
float available_width();
float available_height();
// Puts the next item on the current line with its right edge at the right
// edge of the available room (never left of where the line already is).
void same_line_right_aligned(float item_width);

// A strip of the available width, 1 high, with a line of `rgb` across it.
void separator_line(Rgb rgb);
// The same with exactly `above` and `below` of room between it and the
// items before and after it, the item spacing included.
void spaced_separator_line(float above, Rgb rgb, float below);
// ImGui's standard separator in the theme's colour, kept to the available
// width (ImGui's own runs across the whole window, through frame margins).
void standard_separator();
// A plain ImGui button whose right edge is at the right edge of the
// available room, on the current line; true when clicked.
bool right_aligned_button(const char* label);
// Empty room along the layout direction.
void space(float amount);
// A horizontal gap inside a row.
void gap(float amount);

// Outlines ImGui's fields (text fields, check boxes, drop-down boxes,
// sliders) while it lives: the light theme fills them white, which would
// not show on the views' white frames.
class ScopedWidgetBorders {
 public:
  ScopedWidgetBorders();
  ~ScopedWidgetBorders();
  ScopedWidgetBorders(const ScopedWidgetBorders&) = delete;
  ScopedWidgetBorders& operator=(const ScopedWidgetBorders&) = delete;
};

struct FrameStyle {
  float margin_x = 0.0f;
  float margin_y = 0.0f;
  float radius = 0.0f;
  Rgb fill = 0xFFFFFF;
  bool stroke = false;
  Rgb stroke_colour = 0;
  // The frame's outer width; 0 takes the whole available width.
  float width = 0.0f;
};

// A group drawn on a filled, optionally stroked, rounded rectangle that is
// sized to what the group holds. The background goes under the content
// through a draw-list split of its own, so frames nest.
class ScopedFrame {
 public:
  explicit ScopedFrame(const FrameStyle& style);
  ~ScopedFrame();
  ScopedFrame(const ScopedFrame&) = delete;
  ScopedFrame& operator=(const ScopedFrame&) = delete;

  // The width inside the margins.
  float inner_width() const { return inner_width_; }

 private:
  FrameStyle style_;
  std::size_t depth_;
  ImDrawListSplitter splitter_;
  ImVec2 start_;
  float inner_width_ = 0.0f;
};

}  // namespace orbilane::ui
