// The round planet badge: a disc in the planet's colour with its symbol in
// white, from the symbols font when it has the glyph, otherwise drawn with
// strokes.
#pragma once

#include "hora/planet.h"
#include "icon/font_set.h"
#include "icon/pixel_buffer.h"

namespace orbilane {

inline constexpr Rgb WHITE = 0xFFFFFF;

constexpr Rgb planet_rgb(Planet planet) {
  const PlanetColour c = planet_colour(planet);
  return (Rgb{c.r} << 16) | (Rgb{c.g} << 8) | Rgb{c.b};
}

void draw_planet_symbol(PixelBuffer& buffer, const FontSet& fonts, Planet planet, PointF centre,
                        float radius);

// The white stroked symbol alone, used when no font glyph is available.
void draw_vector_symbol(PixelBuffer& buffer, Planet planet, PointF centre, float radius);

}  // namespace orbilane
