// The seven Hora lords and the fixed sequences they follow.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/app_settings.h"

namespace orbilane {

inline constexpr std::size_t PLANET_COUNT = 7;

struct PlanetColour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  bool operator==(const PlanetColour&) const = default;
};

inline constexpr std::array<std::string_view, PLANET_COUNT> PLANET_NAMES{
    "Sun", "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn"};
inline constexpr std::array<std::string_view, PLANET_COUNT> PLANET_SHORT_NAMES{
    "Sun", "Moo", "Mar", "Mer", "Jup", "Ven", "Sat"};
// Plain glyphs, without any variation selector, as UTF-8 text. Their code
// points below are read from these texts, so a font check can never ask for
// a different character than the texts print.
inline constexpr std::array<std::string_view, PLANET_COUNT> PLANET_GLYPHS{
    "\u2609", "\u263D", "\u2642", "\u263F", "\u2643", "\u2640", "\u2644"};

// The code point of a three-byte UTF-8 sequence (U+0800..U+FFFF).
constexpr char32_t three_byte_code_point(std::string_view utf8) {
  const auto bits = [utf8](std::size_t i, unsigned mask) {
    return static_cast<char32_t>(static_cast<unsigned char>(utf8[i]) & mask);
  };
  return bits(0, 0x0F) << 12 | bits(1, 0x3F) << 6 | bits(2, 0x3F);
}

inline constexpr std::array<char32_t, PLANET_COUNT> PLANET_GLYPH_CHARACTERS = [] {
  std::array<char32_t, PLANET_COUNT> characters{};
  for (std::size_t i = 0; i < PLANET_COUNT; ++i) {
    characters[i] = three_byte_code_point(PLANET_GLYPHS[i]);
  }
  return characters;
}();
static_assert(PLANET_GLYPH_CHARACTERS[0] == U'\u2609' && PLANET_GLYPH_CHARACTERS[6] == U'\u2644');
inline constexpr std::array<PlanetColour, PLANET_COUNT> PLANET_COLOURS{{
    {0xDC, 0x26, 0x26},  // Sun
    {0x25, 0x63, 0xEB},  // Moon
    {0xD9, 0x38, 0x1E},  // Mars
    {0x16, 0xA3, 0x4A},  // Mercury
    {0xE0, 0x72, 0x16},  // Jupiter
    {0xD6, 0x1F, 0x69},  // Venus
    {0x15, 0x5E, 0xEF},  // Saturn
}};

constexpr std::size_t planet_code(Planet planet) {
  return static_cast<std::size_t>(planet);
}
constexpr std::string_view planet_name(Planet planet) {
  return PLANET_NAMES[planet_code(planet)];
}
constexpr std::string_view planet_short_name(Planet planet) {
  return PLANET_SHORT_NAMES[planet_code(planet)];
}
constexpr std::string_view planet_glyph(Planet planet) {
  return PLANET_GLYPHS[planet_code(planet)];
}
constexpr char32_t planet_glyph_character(Planet planet) {
  return PLANET_GLYPH_CHARACTERS[planet_code(planet)];
}
constexpr PlanetColour planet_colour(Planet planet) {
  return PLANET_COLOURS[planet_code(planet)];
}

using PlanetSequence = std::array<Planet, PLANET_COUNT>;

inline constexpr PlanetSequence WEEKDAY_ORDER{Planet::sun,     Planet::moon,    Planet::mars,
                                              Planet::mercury, Planet::jupiter, Planet::venus,
                                              Planet::saturn};
// Slowest to fastest apparent motion, read from the Sun: the order in which
// the lords of successive Horas follow one another.
inline constexpr PlanetSequence CHALDEAN_ORDER{Planet::sun,  Planet::venus,  Planet::mercury,
                                               Planet::moon, Planet::saturn, Planet::jupiter,
                                               Planet::mars};

// Lord of a weekday, Monday = 0 .. Sunday = 6.
inline constexpr PlanetSequence DAY_LORDS{Planet::moon,    Planet::mars,  Planet::mercury,
                                          Planet::jupiter, Planet::venus, Planet::saturn,
                                          Planet::sun};
constexpr Planet day_lord_of_weekday(int weekday) {
  return DAY_LORDS[static_cast<std::size_t>(weekday)];
}

// Where a planet stands in a sequence (every sequence holds all seven).
constexpr std::size_t position_in(const PlanetSequence& sequence, Planet planet) {
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (sequence[i] == planet) return i;
  }
  return 0;
}

}  // namespace orbilane
