#include "icon/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orbilane {
namespace {

float clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

bool finite(BoxF box) {
  return std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) &&
         std::isfinite(box.bottom);
}

// The whole pixels that `area` touches, cut to the buffer: [x0, x1) x [y0, y1).
struct PixelSpan {
  std::uint32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

PixelSpan pixels_under(const PixelBuffer& buffer, BoxF area) {
  if (!finite(area)) return {};
  const auto cut = [](float value, std::uint32_t limit) {
    return static_cast<std::uint32_t>(std::clamp(value, 0.0f, static_cast<float>(limit)));
  };
  return {cut(std::floor(area.left), buffer.width), cut(std::floor(area.top), buffer.height),
          cut(std::ceil(area.right), buffer.width), cut(std::ceil(area.bottom), buffer.height)};
}

void paint_pixel(PixelBuffer& buffer, std::uint32_t x, std::uint32_t y, float alpha, Rgb colour) {
  if (alpha >= 1.0f) {
    std::uint8_t* p = buffer.at(x, y);
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
    p[3] = 255;
  } else {
    blend_pixel(buffer, x, y, alpha, colour);
  }
}

// Paints every pixel of `area` with the alpha that `coverage` gives for the
// pixel's centre.
template <typename Coverage>
void paint_area(PixelBuffer& buffer, Rgb colour, BoxF area, Coverage coverage) {
  const PixelSpan span = pixels_under(buffer, area);
  for (std::uint32_t y = span.y0; y < span.y1; ++y) {
    for (std::uint32_t x = span.x0; x < span.x1; ++x) {
      const float alpha = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      if (alpha > 0.0f) paint_pixel(buffer, x, y, alpha, colour);
    }
  }
}

// Signed distance from a point to a rounded rectangle's edge: negative
// inside.
struct RoundRect {
  PointF centre;
  float half_width;
  float half_height;
  float radius;

  RoundRect(BoxF box, float r)
      : centre(box.centre()),
        half_width(std::max(0.0f, box.width() * 0.5f)),
        half_height(std::max(0.0f, box.height() * 0.5f)),
        radius(std::clamp(r, 0.0f, std::min(half_width, half_height))) {}

  float distance(float x, float y) const {
    const float qx = std::fabs(x - centre.x) - half_width + radius;
    const float qy = std::fabs(y - centre.y) - half_height + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  }
};

// The sub-scanlines of one pixel row that the polygon fill samples.
constexpr float SUB_ROWS[] = {0.125f, 0.375f, 0.625f, 0.875f};

}  // namespace

void fill_round_rect(PixelBuffer& buffer, Rgb colour, BoxF box, float radius) {
  const RoundRect shape(box, radius);
  paint_area(buffer, colour, box.inset(-1.0f),
             [&](float x, float y) { return clamp01(0.5f - shape.distance(x, y)); });
}

void stroke_round_rect(PixelBuffer& buffer, Rgb colour, BoxF box, float radius, float width) {
  const RoundRect shape(box, radius);
  const float half = width * 0.5f;
  paint_area(buffer, colour, box.inset(-half - 1.0f), [&](float x, float y) {
    return clamp01(half + 0.5f - std::fabs(shape.distance(x, y)));
  });
}

void fill_polygon(PixelBuffer& buffer, Rgb colour, std::span<const PointF> points) {
  if (points.size() < 3) return;
  BoxF bounds{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const PointF& p : points) {
    bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
              std::max(bounds.bottom, p.y)};
  }
  const PixelSpan span = pixels_under(buffer, bounds);
  if (span.x0 >= span.x1) return;
  std::vector<float> row_coverage(span.x1 - span.x0);
  std::vector<float> crossings;
  for (std::uint32_t y = span.y0; y < span.y1; ++y) {
    std::fill(row_coverage.begin(), row_coverage.end(), 0.0f);
    for (const float sub_row : SUB_ROWS) {
      const float sample_y = static_cast<float>(y) + sub_row;
      crossings.clear();
      for (std::size_t i = 0; i < points.size(); ++i) {
        const PointF a = points[i];
        const PointF b = points[(i + 1) % points.size()];
        // Half-open in y, so a vertex shared by two edges counts once.
        if ((a.y <= sample_y) == (b.y <= sample_y)) continue;
        crossings.push_back(a.x + (sample_y - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const float from = std::max(crossings[k], static_cast<float>(span.x0));
        const float to = std::min(crossings[k + 1], static_cast<float>(span.x1));
        for (auto x = static_cast<std::uint32_t>(std::max(0.0f, std::floor(from)));
             static_cast<float>(x) < to; ++x) {
          const float left = std::max(from, static_cast<float>(x));
          const float right = std::min(to, static_cast<float>(x) + 1.0f);
          row_coverage[x - span.x0] += (right - left) / std::size(SUB_ROWS);
        }
      }
    }
    for (std::uint32_t x = span.x0; x < span.x1; ++x) {
      const float alpha = row_coverage[x - span.x0];
      if (alpha > 0.0f) paint_pixel(buffer, x, y, std::min(alpha, 1.0f), colour);
    }
  }
}

void stroke_segment(PixelBuffer& buffer, Rgb colour, PointF from, PointF to, float width) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float length = std::hypot(dx, dy);
  if (!std::isfinite(length) || length <= 0.0f) return;
  const float ux = dx / length;
  const float uy = dy / length;
  const float half = width * 0.5f;
  const BoxF area{std::min(from.x, to.x) - half - 1.0f, std::min(from.y, to.y) - half - 1.0f,
                  std::max(from.x, to.x) + half + 1.0f, std::max(from.y, to.y) + half + 1.0f};
  paint_area(buffer, colour, area, [&](float x, float y) {
    const float along = (x - from.x) * ux + (y - from.y) * uy;
    const float across = std::fabs((x - from.x) * uy - (y - from.y) * ux);
    const float beyond_ends = std::max(-along, along - length);
    return clamp01(half + 0.5f - across) * clamp01(0.5f - beyond_ends);
  });
}

void fill_circle(PixelBuffer& buffer, Rgb colour, PointF centre, float radius) {
  const BoxF area = BoxF{centre.x, centre.y, centre.x, centre.y}.inset(-radius - 1.0f);
  paint_area(buffer, colour, area, [&](float x, float y) {
    return clamp01(radius + 0.5f - std::hypot(x - centre.x, y - centre.y));
  });
}

void stroke_ring(PixelBuffer& buffer, Rgb colour, PointF centre, float radius, float width) {
  const float half = width * 0.5f;
  const BoxF area = BoxF{centre.x, centre.y, centre.x, centre.y}.inset(-radius - half - 1.0f);
  paint_area(buffer, colour, area, [&](float x, float y) {
    return clamp01(half + 0.5f - std::fabs(std::hypot(x - centre.x, y - centre.y) - radius));
  });
}

}  // namespace orbilane
