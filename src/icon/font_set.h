// The three font slots the drawing code uses: regular, bold and symbols.
// Drawing functions take a FontSet so tests can run with empty or partial
// slots; the application uses the process-wide default set.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "icon/font.h"
#include "platform/font_lookup.h"

namespace orbilane {

struct FontSet {
  std::shared_ptr<const Font> regular;
  std::shared_ptr<const Font> bold;
  std::shared_ptr<const Font> symbols;
};

enum class FontSlot : std::uint8_t { regular, bold, symbols };

// The macOS and Windows files tried first for each slot, in order.
inline constexpr std::array<std::array<std::string_view, 3>, 3> SLOT_FONT_FILES{{
    {"/System/Library/Fonts/Supplemental/Arial.ttf", "/System/Library/Fonts/SFNS.ttf",
     "C:\\Windows\\Fonts\\segoeui.ttf"},
    {"/System/Library/Fonts/Supplemental/Arial Bold.ttf", "/System/Library/Fonts/SFNS.ttf",
     "C:\\Windows\\Fonts\\segoeuib.ttf"},
    {"/System/Library/Fonts/Apple Symbols.ttf",
     "/System/Library/Fonts/Supplemental/Arial Unicode.ttf", "C:\\Windows\\Fonts\\seguisym.ttf"},
}};

// Fills one slot from the first candidate file that can be read and parsed:
// the fixed files above, then what the system's font lookup offers.
std::shared_ptr<const Font> load_font_slot(FontSlot slot, FontLookup& lookup);
FontSet load_font_set(FontLookup& lookup);

// The process-wide set, loaded from the system once, on first use, under a
// one-time guard; never released.
const FontSet& default_font_set();

}  // namespace orbilane
