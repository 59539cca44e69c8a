/*
 * Puts a white symbol on a coloured disc, trying the font first and strokes second.
 * draw_planet_symbol paints the disc, then calls draw_glyph_symbol, which returns false before it
 * has touched the buffer, so draw_vector_symbol starts from a bare disc. Both routes take their
 * scale from the badge's radius and their position from its centre.
 */
#include "icon/planet_badge.h"

#include <algorithm>
#include <array>

#include "icon/text.h"

namespace orbilane {
namespace {

// A glyph drawn once in place and eight times shifted by about half a pixel
// makes the thin symbol strokes heavy enough to read on the coloured disc.
struct GlyphPass {
  float dx;
  float dy;
  // Strength of the pass, applied after the 1.45 gain: full coverage comes out at 1.45 x 0.65 =
  // 0.94 in a diagonal pass and is capped at 1 in the others.
  float k;
};
constexpr std::array<GlyphPass, 9> GLYPH_PASSES{{
    {0.0f, 0.0f, 1.0f},
    {-0.55f, 0.0f, 0.85f},
    {0.55f, 0.0f, 0.85f},
    {0.0f, -0.55f, 0.85f},
    {0.0f, 0.55f, 0.85f},
    {-0.4f, -0.4f, 0.65f},
    {0.4f, -0.4f, 0.65f},
    {-0.4f, 0.4f, 0.65f},
    {0.4f, 0.4f, 0.65f},
}};

// Draws the symbols font's glyph for the planet; false when the font, the
// glyph or its outline is missing.
bool draw_glyph_symbol(PixelBuffer& buffer, const FontSet& fonts, Planet planet, PointF c,
                       float r) {
  // Written as !(r > 0) so that a NaN radius is refused too; a positive r also keeps the limits of
  // the clamp below in order.
  if (!fonts.symbols || !(r > 0.0f)) return false;
  const Font& font = *fonts.symbols;
  const std::uint32_t glyph = font.glyph_index(planet_glyph_character(planet));
  if (glyph == 0) return false;
  // A trial measurement at size 64 gives the glyph's proportions, from which the real size
  // follows.
  const auto probe = font.outline_bounds(glyph, 64.0f, 0.0f, 0.0f);
  if (!probe) return false;
  // The floor of 1 keeps an empty outline from causing a division by zero.
  const float m =
      std::max({static_cast<float>(probe->width), static_cast<float>(probe->height), 1.0f});
  // Scales the larger side to 1.7 radii. With r = 17 and m = 40 the size is 28.9 / 40 x 64 = 46.2,
  // within the limits of 30.6 and 93.5.
  const float size = std::clamp(1.7f * r / m * 64.0f, 1.8f * r, 5.5f * r);
  const auto sized = font.outline_bounds(glyph, size, 0.0f, 0.0f);
  if (!sized) return false;
  // The bounds were measured from origin 0, so x0 is taken off to centre the ink rather than the
  // origin: with x0 = 3, width 20 and c.x = 18 the origin is 5 and the ink runs from 8 to 28.
  const float origin_x =
      c.x - static_cast<float>(sized->width) / 2.0f - static_cast<float>(sized->x0);
  const float origin_y =
      c.y - static_cast<float>(sized->height) / 2.0f - static_cast<float>(sized->y0);
  for (const GlyphPass& pass : GLYPH_PASSES) {
    const auto coverage = font.rasterise(glyph, size, origin_x + pass.dx, origin_y + pass.dy);
    if (!coverage) continue;
    blend_coverage(buffer, *coverage, WHITE, 0,
                   [k = pass.k](float cov) { return std::clamp(cov * 1.45f * k, 0.0f, 1.0f); });
  }
  return true;
}

}  // namespace

void draw_vector_symbol(PixelBuffer& buffer, Planet planet, PointF c, float r) {
  // S is the badge's diameter, L and T its left and top; the shapes below are laid out in
  // fractions of S.
  const float S = 2.0f * r;
  const float L = c.x - r;
  const float T = c.y - r;
  // At r = 17 strokes are 4.25 wide; the floor of 1.8 takes over when the diameter falls below
  // 14.4.
  const float w = std::max(0.125f * S, 1.8f);
  auto circle = [&](PointF centre, float radius, float width) {
    stroke_circle(buffer, WHITE, centre, radius, width);
  };
  auto arc = [&](PointF centre, float radius, float a0, float a1, float width) {
    stroke_arc(buffer, WHITE, centre, radius, a0, a1, width);
  };
  auto line = [&](PointF from, PointF to) { stroke_line(buffer, WHITE, from, to, w); };

  switch (planet) {
    case Planet::sun:
      circle(c, 0.34f * S, w);
      fill_disc(buffer, WHITE, c, 0.9f * w);
      break;
    case Planet::moon:
      arc({c.x - 0.03f * S, c.y}, 0.34f * S, -1.3f, 1.3f, 1.15f * w);
      break;
    case Planet::mars: {
      const PointF ring{L + 0.41f * S, T + 0.59f * S};
      const PointF tip{L + 0.79f * S, T + 0.21f * S};
      circle(ring, 0.23f * S, w);
      // 0.707 is the cosine of 45 degrees, so the shaft starts on the ring's upper right edge and
      // runs straight to the tip.
      line({ring.x + 0.23f * S * 0.707f, ring.y - 0.23f * S * 0.707f}, tip);
      line(tip, {tip.x - 0.18f * S, tip.y});
      line(tip, {tip.x, tip.y + 0.18f * S});
      break;
    }
    case Planet::mercury:
      circle({c.x, T + 0.44f * S}, 0.2f * S, w);
      // With y down, these angles lie evenly about pi / 2 on the lower side, so the arc is a cup
      // open at the top.
      arc({c.x, T + 0.44f * S - 0.23f * S}, 0.18f * S, 0.35f, 2.79f, 0.95f * w);
      line({c.x, T + 0.64f * S}, {c.x, T + 0.84f * S});
      line({c.x - 0.16f * S, T + 0.71f * S}, {c.x + 0.16f * S, T + 0.71f * S});
      break;
    case Planet::jupiter:
      arc({L + 0.37f * S, T + 0.36f * S}, 0.19f * S, -1.8f, 1.4f, w);
      line({L + 0.2f * S, T + 0.57f * S}, {L + 0.8f * S, T + 0.57f * S});
      line({L + 0.62f * S, T + 0.2f * S}, {L + 0.62f * S, T + 0.82f * S});
      break;
    case Planet::venus:
      circle({c.x, T + 0.39f * S}, 0.22f * S, w);
      line({c.x, T + 0.61f * S}, {c.x, T + 0.84f * S});
      line({c.x - 0.17f * S, T + 0.7f * S}, {c.x + 0.17f * S, T + 0.7f * S});
      break;
    case Planet::saturn:
      line({L + 0.34f * S, T + 0.18f * S}, {L + 0.34f * S, T + 0.8f * S});
      line({L + 0.19f * S, T + 0.32f * S}, {L + 0.52f * S, T + 0.32f * S});
      // Runs over the top from the upright's side to just past the right stem, which stands at
      // 0.52 + 0.17 = 0.69 S.
      arc({L + 0.52f * S, T + 0.54f * S}, 0.17f * S, -3.1415927f, 0.4f, w);
      line({L + 0.69f * S, T + 0.54f * S}, {L + 0.69f * S, T + 0.8f * S});
      break;
  }
}

void draw_planet_symbol(PixelBuffer& buffer, const FontSet& fonts, Planet planet, PointF centre,
                        float radius) {
  // The disc has to come first, because the symbol is blended over it.
  fill_disc(buffer, planet_rgb(planet), centre, radius);
  if (!draw_glyph_symbol(buffer, fonts, planet, centre, radius)) {
    draw_vector_symbol(buffer, planet, centre, radius);
  }
}

}  // namespace orbilane
