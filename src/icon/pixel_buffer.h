// An RGBA image in memory and the primitives that paint into it: opaque
// rectangles, source-over blending of one pixel, anti-aliased discs and
// strokes made of discs.
#pragma once

#include <cstdint>
#include <vector>

namespace orbilane {

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

// width x height pixels of 4 bytes (red, green, blue, alpha; alpha not
// premultiplied), rows top to bottom, stride 4 x width. All zero when made.
struct PixelBuffer {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;

  PixelBuffer() = default;
  PixelBuffer(std::uint32_t w, std::uint32_t h)
      : width(w), height(h), pixels(std::size_t{4} * w * h, 0) {}

  std::uint8_t* at(std::uint32_t x, std::uint32_t y) {
    return pixels.data() + (std::size_t{y} * width + x) * 4;
  }
  const std::uint8_t* at(std::uint32_t x, std::uint32_t y) const {
    return pixels.data() + (std::size_t{y} * width + x) * 4;
  }
};

struct PointF {
  float x = 0.0f;
  float y = 0.0f;

  bool operator==(const PointF&) const = default;
};

// An axis-aligned rectangle, y pointing down.
struct BoxF {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  float width() const { return right - left; }
  float height() const { return bottom - top; }
  PointF centre() const { return {(left + right) * 0.5f, (top + bottom) * 0.5f}; }
  // The box moved `amount` inwards on every side (outwards when negative).
  BoxF inset(float amount) const {
    return {left + amount, top + amount, right - amount, bottom - amount};
  }

  bool operator==(const BoxF&) const = default;
};

// Paints x0 <= x < x1, y0 <= y < y1 opaque. The rectangle is cut to the
// buffer, so a caller's mistake cannot write outside it.
void fill_rect(PixelBuffer& buffer, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
               std::uint32_t y1, Rgb colour);

// Source-over compositing of `colour` at `alpha` onto one pixel; pixels
// outside the buffer and near-invisible results are left alone.
void blend_pixel(PixelBuffer& buffer, std::int64_t x, std::int64_t y, float alpha, Rgb colour);

// An anti-aliased filled circle; the edge fades over 0.65 pixel beyond the
// radius, so even a radius of 0 marks the pixel under the centre.
void fill_disc(PixelBuffer& buffer, Rgb colour, PointF centre, float radius);

// Strokes are chains of discs of radius width / 2. Angles in radians with y
// pointing down.
void stroke_circle(PixelBuffer& buffer, Rgb colour, PointF centre, float radius, float width);
void stroke_arc(PixelBuffer& buffer, Rgb colour, PointF centre, float radius, float start_angle,
                float end_angle, float width);
void stroke_line(PixelBuffer& buffer, Rgb colour, PointF from, PointF to, float width);

}  // namespace orbilane
