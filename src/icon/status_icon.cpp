/*
 * Turns ticker text into an image in two walks over the same items. ticker_items splits the text
 * into badges and characters; the first walk picks glyphs and adds up advances to find the width,
 * and the second paints with those stored advances, so positions match the width that was
 * allocated. The planet_icon overloads all end in the one taking a side and a font set, and
 * program_icon goes through them as well.
 */
#include "icon/status_icon.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "icon/planet_badge.h"
#include "icon/text.h"
#include "platform/unicode_text.h"

namespace orbilane {
namespace {

constexpr float TEXT_SIZE = 29.0f;
constexpr float BASELINE = 30.0f;
constexpr float LEFT_MARGIN = 4.0f;
constexpr float BADGE_ADVANCE = 38.0f;
constexpr Rgb REGULAR_TEXT = 0xF8FAFC;
constexpr Rgb BOLD_TEXT = 0xFFFFFF;
constexpr Rgb SHADOW = 0x000000;

struct CharacterItem {
  char32_t character;
  bool bold;
};
using TickerItem = std::variant<Planet, CharacterItem>;

std::optional<Planet> planet_of_glyph(char32_t c) {
  for (const Planet p : WEEKDAY_ORDER) {
    if (planet_glyph_character(p) == c) return p;
  }
  return std::nullopt;
}

// Brackets switch the weight and are bold themselves: "A[B]C" gives a regular A, bold [, B and ],
// then a regular C. Nesting is not counted, so the first ] ends the bold run.
std::vector<TickerItem> ticker_items(std::string_view text) {
  std::vector<TickerItem> items;
  bool bold = false;
  for (const char32_t c : decode_utf8(text)) {
    if (c == U'[') {
      bold = true;
      items.emplace_back(CharacterItem{c, true});
    } else if (c == U']') {
      bold = false;
      items.emplace_back(CharacterItem{c, true});
    } else if (const auto planet = planet_of_glyph(c)) {
      items.emplace_back(*planet);
    } else if (c == 0xFE0E || c == 0xFE0F) {
      // Variation selectors only choose how the preceding character is presented; kept, they would
      // take up an advance of their own.
      continue;
    } else {
      items.emplace_back(CharacterItem{c, bold});
    }
  }
  return items;
}

// The ticker's own font roles: it falls back to the bold slot when the
// regular one is empty, unlike draw_text.
struct TickerFonts {
  const Font* main;
  const Font* bold;
  const Font* fallback;
};

struct PlacedGlyph {
  const Font* font;
  std::uint32_t index;
};

// Index 0 means the font lacks the character, and the fallback is then tried once. If that lacks
// it as well, the index stays 0 with the fallback font.
PlacedGlyph glyph_for(const TickerFonts& fonts, const CharacterItem& item) {
  const Font* font = item.bold ? fonts.bold : fonts.main;
  std::uint32_t index = font->glyph_index(item.character);
  if (index == 0) {
    font = fonts.fallback;
    index = font->glyph_index(item.character);
  }
  return {font, index};
}

}  // namespace

std::optional<PixelBuffer> render_ticker_image(std::string_view ticker_text, const FontSet& fonts) {
  if (!fonts.regular && !fonts.bold) return std::nullopt;
  const Font* main = fonts.regular ? fonts.regular.get() : fonts.bold.get();
  // Every role gets a font, so glyph_for can use the pointers unchecked. They are borrowed from
  // `fonts` and serve for this call only.
  const TickerFonts roles{main, fonts.bold ? fonts.bold.get() : main,
                          fonts.symbols ? fonts.symbols.get() : main};

  const std::vector<TickerItem> items = ticker_items(ticker_text);
  // Entries belonging to badges stay empty; the painting loop does not read them.
  std::vector<PlacedGlyph> glyphs(items.size());
  std::vector<float> advances(items.size());
  float x = LEFT_MARGIN;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (const auto* item = std::get_if<CharacterItem>(&items[i])) {
      glyphs[i] = glyph_for(roles, *item);
      advances[i] = glyphs[i].font->advance(glyphs[i].index, TEXT_SIZE);
    } else {
      advances[i] = BADGE_ADVANCE;
    }
    x += advances[i];
  }
  // Rounded up, with 6 pixels of room on the right: a single badge gives 4 + 38 + 6 = 48, while
  // empty text gives 10 and is raised to 40.
  const auto width = std::max<std::uint32_t>(static_cast<std::uint32_t>(std::ceil(x)) + 6, 40);

  PixelBuffer image(width, TICKER_IMAGE_HEIGHT);
  x = LEFT_MARGIN;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (const auto* planet = std::get_if<Planet>(&items[i])) {
      // Radius 17 about x + 18 spans x + 1 to x + 35, inside the advance of 38, and 3 to 37 of the
      // 40 rows.
      draw_planet_symbol(image, fonts, *planet, {x + 18.0f, 20.0f}, 17.0f);
    } else {
      const auto& item = std::get<CharacterItem>(items[i]);
      // White space moves the pen without being rasterised.
      if (!is_unicode_white_space(item.character)) {
        if (const auto coverage =
                glyphs[i].font->rasterise(glyphs[i].index, TEXT_SIZE, x, BASELINE)) {
          // The shadow goes down first so that the letter covers it.
          blend_coverage(image, *coverage, SHADOW, 1, [](float c) { return std::abs(c) * 0.35f; });
          // The gain of 1.1 makes coverage from about 0.91 upwards fully opaque.
          blend_coverage(image, *coverage, item.bold ? BOLD_TEXT : REGULAR_TEXT, 0,
                         [](float c) { return std::min(1.0f, std::abs(c) * 1.1f); });
        }
      }
    }
    x += advances[i];
  }
  return image;
}

std::optional<PixelBuffer> render_ticker_image(std::string_view ticker_text) {
  return render_ticker_image(ticker_text, default_font_set());
}

PixelBuffer planet_icon(Planet planet, std::uint32_t side, const FontSet& fonts) {
  PixelBuffer image(side, side);
  const float half = static_cast<float>(side) * 0.5f;
  // 14.4 of 32: the badge fills the square but for a margin for its edge.
  draw_planet_symbol(image, fonts, planet, {half, half}, static_cast<float>(side) * 0.45f);
  return image;
}

PixelBuffer planet_icon(Planet planet, std::uint32_t side) {
  return planet_icon(planet, side, default_font_set());
}

PixelBuffer program_icon(std::uint32_t side) {
  return planet_icon(Planet::sun, side);
}

PixelBuffer planet_icon(Planet planet, const FontSet& fonts) {
  return planet_icon(planet, PLANET_ICON_SIZE, fonts);
}

PixelBuffer planet_icon(Planet planet) {
  return planet_icon(planet, default_font_set());
}

}  // namespace orbilane
