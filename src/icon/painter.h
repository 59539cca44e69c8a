// A surface to draw on, in points with y pointing down: the few operations
// the charts are made of. The window paints through ImGui's draw list, the
// command line into a pixel buffer; a chart drawn through either looks the
// same because its layout is written once, against this interface.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "icon/pixel_buffer.h"

namespace orbilane {

// Where a line of text sits against the point it is placed at.
enum class Horizontal : std::uint8_t { left, centre, right };
enum class Vertical : std::uint8_t { top, centre };
struct TextAnchor {
  Horizontal horizontal = Horizontal::centre;
  Vertical vertical = Vertical::centre;

  bool operator==(const TextAnchor&) const = default;
};
inline constexpr TextAnchor CENTRED{};
inline constexpr TextAnchor LEFT_CENTRED{Horizontal::left, Vertical::centre};
inline constexpr TextAnchor RIGHT_CENTRED{Horizontal::right, Vertical::centre};
inline constexpr TextAnchor LEFT_TOP{Horizontal::left, Vertical::top};

struct TextSize {
  float width = 0.0f;
  float height = 0.0f;  // the line's height: the font's ascender to descender
};

// The box of a line of text of `size` placed at `at` with `anchor`.
constexpr BoxF anchored_box(PointF at, TextSize size, TextAnchor anchor) {
  const float left = anchor.horizontal == Horizontal::left     ? at.x
                     : anchor.horizontal == Horizontal::centre ? at.x - size.width * 0.5f
                                                               : at.x - size.width;
  const float top = anchor.vertical == Vertical::top ? at.y : at.y - size.height * 0.5f;
  return {left, top, left + size.width, top + size.height};
}

// Every text is one line in the bold face; `size` is the line's height in
// points. Colours are opaque 0xRRGGBB.
class Painter {
 public:
  virtual ~Painter() = default;

  virtual void rect_filled(BoxF box, Rgb colour, float radius) = 0;
  // A stroke of `width` along the box's edge.
  virtual void rect_outline(BoxF box, Rgb colour, float radius, float width) = 0;
  virtual void line(PointF from, PointF to, Rgb colour, float width) = 0;
  // A convex polygon, its corners in order.
  virtual void polygon_filled(std::span<const PointF> corners, Rgb colour) = 0;
  virtual void circle_filled(PointF centre, float radius, Rgb colour) = 0;
  virtual void circle_outline(PointF centre, float radius, Rgb colour, float width) = 0;

  virtual TextSize text_size(std::string_view text, float size) = 0;
  virtual void text(PointF at, TextAnchor anchor, std::string_view text, float size,
                    Rgb colour) = 0;
};

}  // namespace orbilane
