// How the views show a planet: its colour, glyph and names.
#pragma once

#include "hora/planet.h"
#include "ui/view_style.h"

namespace orbilane::ui {

inline Rgb planet_rgb(Planet planet) {
  const PlanetColour c = planet_colour(planet);
  return Rgb{c.r} << 16 | Rgb{c.g} << 8 | c.b;
}

// The "ACTIVE" mark: a small disc and the word, in one colour.
void active_badge(Rgb rgb);
float active_badge_width();

// A filled disc of the lord's colour with its glyph in white, `size` square.
void lord_badge(Planet planet, float size, float glyph_size);

}  // namespace orbilane::ui
