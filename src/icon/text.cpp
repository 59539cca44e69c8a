#include "icon/text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/unicode_text.h"

namespace orbilane {
namespace {

// Whether a glyph with its pen at `pen_x` on `baseline_y` may still touch the
// buffer. No glyph reaches further than one `size` left of its pen, nor two
// above or below its baseline, so this errs only towards drawing.
bool may_touch(const PixelBuffer& buffer, float pen_x, float baseline_y, float size) {
  const float reach = 2.0f * size;
  return pen_x - size < static_cast<float>(buffer.width) && baseline_y + reach > 0.0f &&
         baseline_y - reach < static_cast<float>(buffer.height);
}

// The fonts of one text: the main face, and the one that stands in for the
// characters the main face lacks, looked up only when one does.
struct TextFonts {
  const Font& main;
  const FontSet& set;

  const Font& fallback() const { return set.symbols ? *set.symbols : *set.regular; }
};

std::optional<TextFonts> text_fonts(const FontSet& fonts, bool bold) {
  if (!fonts.regular) return std::nullopt;
  return TextFonts{(bold && fonts.bold) ? *fonts.bold : *fonts.regular, fonts};
}

// Walks the characters of `text` with the pen from `x`, calling `visit(c,
// font, glyph, pen)` for each while `keep_going(pen)` holds, and returns
// where the pen ends. Characters are decoded only as the walk reaches them.
template <typename KeepGoing, typename Visit>
float walk_glyphs(const TextFonts& fonts, std::string_view text, float x, float size,
                  KeepGoing keep_going, Visit visit) {
  float pen = x;
  for (std::size_t at = 0; at < text.size() && keep_going(pen);) {
    const Utf8Char decoded = decode_utf8_char(text, at);
    at += decoded.length;
    const char32_t c = decoded.code.value_or(U'\uFFFD');
    const Font* font = &fonts.main;
    std::uint32_t glyph = fonts.main.glyph_index(c);
    if (glyph == 0) {
      font = &fonts.fallback();
      glyph = font->glyph_index(c);
    }
    visit(c, *font, glyph, pen);
    pen += font->advance(glyph, size);
  }
  return pen;
}

}  // namespace

void draw_text(PixelBuffer& buffer, const FontSet& fonts, bool bold, Rgb colour,
               std::string_view text, float x, float baseline_y, float size) {
  const auto roles = text_fonts(fonts, bold);
  if (!roles) return;
  // Pens only move right: once past the right edge, the rest of the line is
  // off the buffer and is neither decoded nor drawn, however long it is.
  walk_glyphs(
      *roles, text, x, size, [&](float pen) { return may_touch(buffer, pen, baseline_y, size); },
      [&](char32_t c, const Font& font, std::uint32_t glyph, float pen) {
        if (is_unicode_white_space(c)) return;
        if (const auto coverage = font.rasterise(glyph, size, pen, baseline_y)) {
          blend_coverage(buffer, *coverage, colour, 0,
                         [](float v) { return std::min(1.0f, 1.1f * v); });
        }
      });
}

float text_width(const FontSet& fonts, bool bold, std::string_view text, float size) {
  const auto roles = text_fonts(fonts, bold);
  if (!roles) return 0.0f;
  return walk_glyphs(
      *roles, text, 0.0f, size, [](float) { return true; },
      [](char32_t, const Font&, std::uint32_t, float) {});
}

float text_ascent(const FontSet& fonts, bool bold, float size) {
  const auto roles = text_fonts(fonts, bold);
  return roles ? roles->main.ascent(size) : 0.0f;
}

}  // namespace orbilane
