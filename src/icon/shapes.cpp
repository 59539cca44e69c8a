/*
 * Computes coverage per pixel and paints it with plain overwrites or blends. Apart from the
 * polygon, the shapes hand paint_area an area, a function giving alpha from the distance to the
 * edge, and a plan that says for each row which pixels can be skipped or filled without asking.
 * fill_polygon has no such distance and instead adds up spans on four sample lines per row. A plan
 * must agree with its coverage function, or seams appear where the two meet.
 */
#include "icon/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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

// Rounds outwards, so a partly touched pixel is included: 2.3 to 5.1 gives pixels 2 to 5, with x1
// = 6.
PixelSpan pixels_under(const PixelBuffer& buffer, BoxF area) {
  // NaN or infinite edges give an empty span, so nothing is painted.
  if (!finite(area)) return {};
  const auto cut = [](float value, std::uint32_t limit) {
    // Clamped before the cast, since converting a negative or too large float to an unsigned
    // integer is undefined.
    return static_cast<std::uint32_t>(std::clamp(value, 0.0f, static_cast<float>(limit)));
  };
  return {cut(std::floor(area.left), buffer.width), cut(std::floor(area.top), buffer.height),
          cut(std::ceil(area.right), buffer.width), cut(std::ceil(area.bottom), buffer.height)};
}

// The caller must keep x and y inside the buffer, as the opaque branch writes without a check.
void paint_pixel(PixelBuffer& buffer, std::uint32_t x, std::uint32_t y, float alpha, Rgb colour) {
  // Full coverage replaces the pixel, alpha included, and saves the cost of blending.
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

// What a shape knows of one row of pixels before asking for coverage: the
// pixel centres it can reach at all, and a stretch inside that whose
// coverage is known, whole or none, so that large shapes cost little more
// than their edges.
struct RowPlan {
  // The infinite defaults mean the whole width of the area.
  float reach_from = -std::numeric_limits<float>::infinity();
  float reach_to = std::numeric_limits<float>::infinity();
  // Equal defaults leave the stretch empty, so coverage is asked for every pixel in reach.
  float known_from = 0.0f;  // centres strictly between these two
  float known_to = 0.0f;
  bool known_covered = false;  // painted opaque, or else left alone
};

// Paints the pixels of `area` with the alpha that `coverage` gives for each
// pixel's centre, as `plan` narrows them down row by row.
template <typename Coverage, typename Plan>
void paint_area(PixelBuffer& buffer, Rgb colour, BoxF area, Coverage coverage, Plan plan) {
  const PixelSpan span = pixels_under(buffer, area);
  for (std::uint32_t y = span.y0; y < span.y1; ++y) {
    const float centre_y = static_cast<float>(y) + 0.5f;
    const RowPlan row = plan(centre_y);
    // Clamping turns infinite reaches into the span's ends before the cast. A reach of 12.3 to
    // 15.2 visits pixels 12 to 15.
    const auto first = static_cast<std::uint32_t>(std::clamp(
        std::floor(row.reach_from), static_cast<float>(span.x0), static_cast<float>(span.x1)));
    const auto last = static_cast<std::uint32_t>(std::clamp(
        std::ceil(row.reach_to), static_cast<float>(span.x0), static_cast<float>(span.x1)));
    for (std::uint32_t x = first; x < last; ++x) {
      const float centre_x = static_cast<float>(x) + 0.5f;
      // The shortcut for large shapes: no distance is computed in here.
      if (centre_x > row.known_from && centre_x < row.known_to) {
        if (row.known_covered) paint_pixel(buffer, x, y, 1.0f, colour);
        continue;
      }
      const float alpha = coverage(centre_x, centre_y);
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

  // Members are initialised in declaration order, and radius relies on both half sides being set.
  // A radius above half the shorter side is reduced to it, and an inverted box gets half sides of
  // 0.
  RoundRect(BoxF box, float r)
      : centre(box.centre()),
        half_width(std::max(0.0f, box.width() * 0.5f)),
        half_height(std::max(0.0f, box.height() * 0.5f)),
        radius(std::clamp(r, 0.0f, std::min(half_width, half_height))) {}

  // qx and qy measure how far the point lies past the centre of the nearest corner's arc. Both
  // positive means the corner region, where hypot gives the round edge; otherwise the larger one
  // decides. For half sides 10 and 5 with radius 2, the centre gives qx = -8, qy = -3 and a
  // distance of -3 - 2 = -5.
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
  // Rows clear of the rounded corners are whole half a pixel in from the sides.
  const float straight = shape.half_height - shape.radius - 0.5f;
  // Alpha is 0.5 minus the distance, so a centre on the edge gets half. With the left edge at 10,
  // pixel 9 (centre 9.5) gets 0 and pixel 10 gets 1, which keeps whole coordinates crisp. The area
  // grows by 1 to take in the outer half of the fade.
  paint_area(
      buffer, colour, box.inset(-1.0f),
      [&](float x, float y) { return clamp01(0.5f - shape.distance(x, y)); },
      [&](float y) {
        RowPlan row;
        // When the corners take up the full height, straight is negative and every row goes
        // through coverage.
        if (std::fabs(y - shape.centre.y) <= straight) {
          row = {row.reach_from, row.reach_to, box.left + 0.5f, box.right - 0.5f, true};
        }
        return row;
      });
}

void stroke_round_rect(PixelBuffer& buffer, Rgb colour, BoxF box, float radius, float width) {
  const RoundRect shape(box, radius);
  const float half = width * 0.5f;
  // Rows clear of the top and bottom strokes and corners are empty between
  // the side strokes.
  const float clear = shape.half_height - shape.radius - half - 1.0f;
  // Alpha falls from 1 to 0 around half the width on both sides of the edge. With the edge at 10.5
  // and width 1, pixel 10 gets 1 and pixels 9 and 11 get 0.
  paint_area(
      buffer, colour, box.inset(-half - 1.0f),
      [&](float x, float y) { return clamp01(half + 0.5f - std::fabs(shape.distance(x, y))); },
      [&](float y) {
        RowPlan row;
        if (std::fabs(y - shape.centre.y) <= clear) {
          // Starts half + 1 inside the edge, where coverage has already reached 0.
          row = {row.reach_from, row.reach_to, box.left + half + 1.0f, box.right - half - 1.0f,
                 false};
        }
        return row;
      });
}

void fill_polygon(PixelBuffer& buffer, Rgb colour, std::span<const PointF> points) {
  if (points.size() < 3) return;
  // Seeded from the first corner, not from 0, so the bounds do not stretch to the origin.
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
        // The edge's x at the sample line. The test above lets through only edges with ends on
        // different sides of it, so b.y - a.y cannot be 0.
        crossings.push_back(a.x + (sample_y - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(crossings.begin(), crossings.end());
      // Sorted crossings pair up as entry and exit: 2, 5, 8, 11 fills 2 to 5 and 8 to 11 and
      // leaves the gap open.
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const float from = std::max(crossings[k], static_cast<float>(span.x0));
        const float to = std::min(crossings[k + 1], static_cast<float>(span.x1));
        for (auto x = static_cast<std::uint32_t>(std::max(0.0f, std::floor(from)));
             static_cast<float>(x) < to; ++x) {
          const float left = std::max(from, static_cast<float>(x));
          const float right = std::min(to, static_cast<float>(x) + 1.0f);
          // Exact across, sampled down: each line adds up to a quarter. A span from 2.25 to 4.5
          // adds 0.1875 to pixel 2, 0.25 to pixel 3 and 0.125 to pixel 4.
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
  // A segment without length has no direction to divide out, so it paints nothing.
  if (!std::isfinite(length) || length <= 0.0f) return;
  const float ux = dx / length;
  const float uy = dy / length;
  const float half = width * 0.5f;
  const BoxF area{std::min(from.x, to.x) - half - 1.0f, std::min(from.y, to.y) - half - 1.0f,
                  std::max(from.x, to.x) + half + 1.0f, std::max(from.y, to.y) + half + 1.0f};
  paint_area(
      buffer, colour, area,
      [&](float x, float y) {
        // The pixel centre in the stroke's own axes: along from the start point, across as the
        // distance from the line.
        const float along = (x - from.x) * ux + (y - from.y) * uy;
        const float across = std::fabs((x - from.x) * uy - (y - from.y) * ux);
        const float beyond_ends = std::max(-along, along - length);
        // One factor fades the sides and the other the ends; their product cuts the ends square.
        return clamp01(half + 0.5f - across) * clamp01(0.5f - beyond_ends);
      },
      [&](float y) {
        // A slanted stroke crosses a row over a short stretch: where the
        // distance across the line is within reach.
        RowPlan row;
        // Near horizontal, the division by uy would blow up, so the whole row of the area is
        // tested instead.
        if (std::fabs(uy) > 1e-3f) {
          const float centre = from.x + (y - from.y) * ux / uy;
          // A distance across the line becomes longer measured along the row: at 45 degrees with
          // width 1 it is 1.5 / 0.707 = 2.1.
          const float reach = (half + 1.0f) / std::fabs(uy);
          row.reach_from = centre - reach;
          row.reach_to = centre + reach;
        }
        return row;
      });
}

void fill_circle(PixelBuffer& buffer, Rgb colour, PointF centre, float radius) {
  const BoxF area = BoxF{centre.x, centre.y, centre.x, centre.y}.inset(-radius - 1.0f);
  // Centres within this distance have alpha 1. For radius 10 it is 9.5, and a row 5.7 from the
  // centre is filled 7.6 to each side. Below radius 0.5 it is negative and no row qualifies.
  const float whole = radius - 0.5f;
  paint_area(
      buffer, colour, area,
      [&](float x, float y) {
        return clamp01(radius + 0.5f - std::hypot(x - centre.x, y - centre.y));
      },
      [&](float y) {
        RowPlan row;
        const float dy = std::fabs(y - centre.y);
        if (dy < whole) {
          const float chord = std::sqrt(whole * whole - dy * dy);
          row = {row.reach_from, row.reach_to, centre.x - chord, centre.x + chord, true};
        }
        return row;
      });
}

void stroke_ring(PixelBuffer& buffer, Rgb colour, PointF centre, float radius, float width) {
  const float half = width * 0.5f;
  const BoxF area = BoxF{centre.x, centre.y, centre.x, centre.y}.inset(-radius - half - 1.0f);
  // Both limits lie 1 beyond the half width, past the end of the fade. Radius 12 and width 2 give
  // 14 and 10, so a row 6 from the centre skips a hole of 8 to each side.
  const float outer = radius + half + 1.0f;
  const float inner = radius - half - 1.0f;
  paint_area(
      buffer, colour, area,
      [&](float x, float y) {
        return clamp01(half + 0.5f - std::fabs(std::hypot(x - centre.x, y - centre.y) - radius));
      },
      [&](float y) {
        RowPlan row;
        const float dy = std::fabs(y - centre.y);
        // The area is rounded out to whole pixels, so a row's centre can lie beyond outer; the max
        // keeps the root from becoming NaN.
        const float reach = std::sqrt(std::max(outer * outer - dy * dy, 0.0f));
        row.reach_from = centre.x - reach;
        row.reach_to = centre.x + reach;
        if (inner > 0.0f && dy < inner) {
          const float hole = std::sqrt(inner * inner - dy * dy);
          row.known_from = centre.x - hole;
          row.known_to = centre.x + hole;
        }
        return row;
      });
}

}  // namespace orbilane
