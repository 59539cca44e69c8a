// Anti-aliased shapes for the charts. Each shape paints every pixel at most
// once, with the share of the pixel it covers as alpha (from the distance of
// the pixel's centre to the shape's edge), so a stroke keeps one even weight
// along its length; the disc chains of pixel_buffer.h build up darker where
// their discs overlap, which suits the icons' heavy strokes but not a chart's
// hairlines.
#pragma once

#include <span>

#include "icon/pixel_buffer.h"

namespace orbilane {

// A rectangle with corners rounded to `radius` (at most half the shorter
// side).
void fill_round_rect(PixelBuffer& buffer, Rgb colour, BoxF box, float radius);
// Its outline, a stroke of `width` centred on the rectangle's edge.
void stroke_round_rect(PixelBuffer& buffer, Rgb colour, BoxF box, float radius, float width);

// A polygon of any shape; a point is inside when a ray from it crosses the
// outline an odd number of times.
void fill_polygon(PixelBuffer& buffer, Rgb colour, std::span<const PointF> points);

// A straight stroke with square-cut ends.
void stroke_segment(PixelBuffer& buffer, Rgb colour, PointF from, PointF to, float width);

void fill_circle(PixelBuffer& buffer, Rgb colour, PointF centre, float radius);
// A circle's outline, a stroke of `width` centred on the circle.
void stroke_ring(PixelBuffer& buffer, Rgb colour, PointF centre, float radius, float width);

}  // namespace orbilane
