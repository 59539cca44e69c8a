// The window's fonts. Liberation Sans stands in for Arial (same metrics, so
// text keeps the widths the views were laid out for) in a regular and a bold
// family. Liberation lacks ☉ ☽ ℞ and draws the other planet glyphs in its own
// style, so each face gets a symbol font merged in that supplies all of them.
// Every size the views draw is rasterised natively: ImGui scales glyph
// bitmaps, and scaling up blurs.
#pragma once

#include <imgui.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "platform/font_lookup.h"

namespace orbilane {

enum class FontFamily : std::uint8_t { regular, bold };

// ImGui's own text (labels, plain buttons, text fields, drop-down lists) and
// the heading style, in logical points.
inline constexpr float BODY_FONT_SIZE = 12.5f;
inline constexpr float HEADING_FONT_SIZE = 18.0f;

// The sizes loaded for each family, in logical points, ascending.
inline constexpr std::array<float, 5> REGULAR_FONT_SIZES{12.0f, BODY_FONT_SIZE, 13.0f, 13.5f,
                                                         HEADING_FONT_SIZE};
// Bold text also comes from the charts, whose body labels are a fixed size
// times a box factor of 0.78 to 1 (7.7 to 24 points). Every half point from
// 8 to 24 is loaded, so nothing is drawn more than half a point below the
// size it was rasterised at.
inline constexpr std::size_t BOLD_FONT_SIZE_COUNT = 33;
inline constexpr std::array<float, BOLD_FONT_SIZE_COUNT> BOLD_FONT_SIZES = [] {
  std::array<float, BOLD_FONT_SIZE_COUNT> sizes{};
  for (std::size_t i = 0; i < sizes.size(); ++i) sizes[i] = 8.0f + 0.5f * static_cast<float>(i);
  return sizes;
}();

// The characters the symbol font must have: the planet glyphs, the
// retrograde mark and the punctuation of the ticker texts.
inline constexpr std::u32string_view WINDOW_SYMBOL_CHARACTERS =
    U"\u2609\u263D\u2642\u263F\u2643\u2640\u2644\u211E\u2502\u2013\u00B0";

// The size a font draws at when pushed, in logical points.
inline float logical_size(const ImFont& font) {
  return font.FontSize * font.Scale;
}

// The loaded fonts of both families, by size.
class WindowFonts {
 public:
  // The font for `family` text of `size` logical points: the one rasterised at
  // exactly that size when it is loaded, else the next larger one, which
  // ImDrawList::AddText(font, size, ...) scales down to the size asked for.
  // Past the largest size, the largest. Null only when nothing was loaded.
  ImFont* font(FontFamily family, float size) const;
  // The family of a font of this set; nothing for any other font.
  std::optional<FontFamily> family_of(const ImFont* font) const;

  void add(FontFamily family, ImFont* font);

 private:
  // Per family, ascending by size.
  std::array<std::vector<ImFont*>, 2> fonts_;
};

// The files the faces were read from, for the log. A symbol file is empty
// when no installed font covers the symbols: the planet glyphs then show as
// ImGui's "?".
struct WindowFontFiles {
  std::string regular;
  std::string bold;
  std::string regular_symbols;
  std::string bold_symbols;
};

struct LoadedWindowFonts {
  WindowFonts fonts;
  WindowFontFiles files;
};

// Clears `atlas`, adds every size of both families rasterised for
// `content_scale` device pixels per logical point, and builds it. The font
// files are read once and freed as soon as the atlas is built, so afterwards
// the atlas holds only its pixels, which the renderer may free with
// ClearTexData() once it has uploaded them (the atlas cannot be rebuilt from
// then on: load again). ImGui's default font, the atlas's first, is regular
// body text. Fails (of kind `missing`) when a text face cannot be read.
Result<LoadedWindowFonts> load_window_fonts(ImFontAtlas& atlas, FontLookup& lookup,
                                            float content_scale);

}  // namespace orbilane
