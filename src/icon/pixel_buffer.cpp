/*
 * Draws opaque rectangles and soft-edged discs, circles, arcs and lines into an RGBA byte buffer.
 * The strokes are rows of overlapping discs: each stroke function calls fill_disc, which works out
 * a coverage per pixel and passes it to blend_pixel, where clipping and compositing happen.
 * fill_rect stands apart and overwrites pixels without blending.
 */
#include "icon/pixel_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace orbilane {
namespace {

std::uint8_t channel(Rgb colour, int shift) {
  return static_cast<std::uint8_t>((colour >> shift) & 0xFF);
}

// Rounds half away from zero, then clamps to a byte.
std::uint8_t to_byte(float value) {
  return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f));
}

bool finite(float a, float b, float c) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

}  // namespace

void fill_rect(PixelBuffer& buffer, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
               std::uint32_t y1, Rgb colour) {
  // Only the far edges need clamping: a start at or beyond them makes the loops empty.
  x1 = std::min(x1, buffer.width);
  y1 = std::min(y1, buffer.height);
  const std::uint8_t r = channel(colour, 16);
  const std::uint8_t g = channel(colour, 8);
  const std::uint8_t b = channel(colour, 0);
  for (std::uint32_t y = y0; y < y1; ++y) {
    for (std::uint32_t x = x0; x < x1; ++x) {
      std::uint8_t* p = buffer.at(x, y);
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = 255;
    }
  }
}

// Coordinates are signed because fill_disc scans a box that may reach past the left or top edge;
// such pixels are dropped here.
void blend_pixel(PixelBuffer& buffer, std::int64_t x, std::int64_t y, float alpha, Rgb colour) {
  if (x < 0 || y < 0 || x >= buffer.width || y >= buffer.height) return;
  // A NaN alpha would otherwise slip past both thresholds and write garbage.
  if (std::isnan(alpha)) return;
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  if (a <= 0.001f) return;
  std::uint8_t* p = buffer.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
  const float d = static_cast<float>(p[3]) / 255.0f;
  const float o = a + d * (1.0f - a);
  if (o <= 0.001f) return;
  for (int c = 0; c < 3; ++c) {
    const float dst = static_cast<float>(p[c]);
    const float src = static_cast<float>(channel(colour, 16 - 8 * c));
    // Source-over blending on colours stored without premultiplied alpha, hence the division by
    // the resulting alpha o. Black at 0.5 over opaque white gives o = 1 and 127.5, stored as 128;
    // over an empty pixel the source colour comes through unchanged.
    p[c] = to_byte((dst / 255.0f * d * (1.0f - a) + src / 255.0f * a) / o * 255.0f);
  }
  p[3] = to_byte(o * 255.0f);
}

void fill_disc(PixelBuffer& buffer, Rgb colour, PointF centre, float radius) {
  if (!finite(centre.x, centre.y, radius)) return;
  const auto i0 = static_cast<std::int64_t>(std::floor(centre.x - radius - 1.5f));
  const auto i1 = static_cast<std::int64_t>(std::ceil(centre.x + radius + 1.5f));
  const auto j0 = static_cast<std::int64_t>(std::floor(centre.y - radius - 1.5f));
  const auto j1 = static_cast<std::int64_t>(std::ceil(centre.y + radius + 1.5f));
  for (std::int64_t j = j0; j <= j1; ++j) {
    for (std::int64_t i = i0; i <= i1; ++i) {
      const float dx = static_cast<float>(i) + 0.5f - centre.x;
      const float dy = static_cast<float>(j) + 0.5f - centre.y;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Coverage falls from 1 to 0 across one pixel of distance. For radius 10 it is full up to
      // 9.65, one half at 10.15 and nothing at 10.65.
      if (d <= radius + 0.65f) {
        blend_pixel(buffer, i, j, std::min(1.0f, radius + 0.65f - d), colour);
      }
    }
  }
}

void stroke_circle(PixelBuffer& buffer, Rgb colour, PointF centre, float radius, float width) {
  if (!finite(centre.x, centre.y, radius)) return;
  // At 24 discs per pixel of radius, neighbours lie about 0.26 pixels apart; small circles get at
  // least 64. Soft edges build up where discs overlap, so changing the count also changes how
  // heavy the stroke looks.
  const auto n = static_cast<std::size_t>(std::max(24.0f * radius, 64.0f));
  for (std::size_t k = 0; k < n; ++k) {
    const float angle =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(n);
    fill_disc(buffer, colour,
              {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)},
              width / 2.0f);
  }
}

void stroke_arc(PixelBuffer& buffer, Rgb colour, PointF centre, float radius, float start_angle,
                float end_angle, float width) {
  // Counting to 48 inclusive puts a disc on both end angles, which are in radians.
  for (int k = 0; k <= 48; ++k) {
    const float angle = start_angle + (end_angle - start_angle) * static_cast<float>(k) / 48.0f;
    fill_disc(buffer, colour,
              {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)},
              width / 2.0f);
  }
}

void stroke_line(PixelBuffer& buffer, Rgb colour, PointF from, PointF to, float width) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (!std::isfinite(length)) return;
  // About three discs per pixel: length 10 gives n = 30. The minimum length of 1 keeps n at 3 or
  // more, so a zero-length line still draws a dot and the division by nf is never by zero.
  const auto n = static_cast<std::size_t>(std::ceil(3.0f * std::max(length, 1.0f)));
  for (std::size_t k = 0; k <= n; ++k) {
    const float t = static_cast<float>(k);
    const float nf = static_cast<float>(n);
    fill_disc(buffer, colour,
              {from.x + (to.x - from.x) * t / nf, from.y + (to.y - from.y) * t / nf}, width / 2.0f);
  }
}

}  // namespace orbilane
