/*
 * Forwards each drawing call to the shape and text functions, adding the buffer and fonts given at
 * construction. It holds both by reference, so they must outlive the painter. Measuring and
 * drawing text pass the same font flag, which keeps layout and painted width in step.
 */
#include "icon/raster_painter.h"

#include "icon/shapes.h"
#include "icon/text.h"

namespace orbilane {

void RasterPainter::rect_filled(BoxF box, Rgb colour, float radius) {
  fill_round_rect(buffer_, colour, box, radius);
}

void RasterPainter::rect_outline(BoxF box, Rgb colour, float radius, float width) {
  // The stroke runs half a point inside the edge, as ImGui strokes it, so a
  // 1-point outline on whole coordinates fills whole pixels.
  stroke_round_rect(buffer_, colour, box.inset(0.5f), radius, width);
}

void RasterPainter::line(PointF from, PointF to, Rgb colour, float width) {
  stroke_segment(buffer_, colour, from, to, width);
}

void RasterPainter::polygon_filled(std::span<const PointF> corners, Rgb colour) {
  fill_polygon(buffer_, colour, corners);
}

void RasterPainter::circle_filled(PointF centre, float radius, Rgb colour) {
  fill_circle(buffer_, colour, centre, radius);
}

void RasterPainter::circle_outline(PointF centre, float radius, Rgb colour, float width) {
  stroke_ring(buffer_, colour, centre, radius, width);
}

// The height is the nominal size, whatever the letters' actual extent.
TextSize RasterPainter::text_size(std::string_view text, float size) {
  return {orbilane::text_width(fonts_, true, text, size), size};
}

void RasterPainter::text(PointF at, TextAnchor anchor, std::string_view text, float size,
                         Rgb colour) {
  // The anchor places a box measured from its top, while drawing starts at the baseline, hence the
  // ascent added below.
  const BoxF box = anchored_box(at, text_size(text, size), anchor);
  draw_text(buffer_, fonts_, true, colour, text, box.left,
            box.top + text_ascent(fonts_, true, size), size);
}

}  // namespace orbilane
