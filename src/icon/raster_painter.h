// The painter over a pixel buffer, one pixel per point, with text from the
// bold font slot.
#pragma once

#include "icon/font_set.h"
#include "icon/painter.h"
#include "icon/pixel_buffer.h"

namespace orbilane {

class RasterPainter final : public Painter {
 public:
  RasterPainter(PixelBuffer& buffer, const FontSet& fonts) : buffer_(buffer), fonts_(fonts) {}

  void rect_filled(BoxF box, Rgb colour, float radius) override;
  void rect_outline(BoxF box, Rgb colour, float radius, float width) override;
  void line(PointF from, PointF to, Rgb colour, float width) override;
  void polygon_filled(std::span<const PointF> corners, Rgb colour) override;
  void circle_filled(PointF centre, float radius, Rgb colour) override;
  void circle_outline(PointF centre, float radius, Rgb colour, float width) override;
  TextSize text_size(std::string_view text, float size) override;
  void text(PointF at, TextAnchor anchor, std::string_view text, float size, Rgb colour) override;

 private:
  PixelBuffer& buffer_;
  const FontSet& fonts_;
};

}  // namespace orbilane
