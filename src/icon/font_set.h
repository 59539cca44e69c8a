// The three font slots the drawing code uses: regular, bold and symbols.
// Drawing functions take a FontSet so tests can run with empty or partial
// slots; the application uses the process-wide default set.
#pragma once

#include <memory>
#include <string_view>

#include "icon/font.h"
#include "platform/font_files.h"
#include "platform/font_lookup.h"

namespace orbilane {

struct FontSet {
  std::shared_ptr<const Font> regular;
  std::shared_ptr<const Font> bold;
  std::shared_ptr<const Font> symbols;
};

// The slots are the faces of the platform's font files.
using FontSlot = FontFace;

// Fills one slot from the first candidate file that can be read and parsed:
// the platform's known files of the face, then what the system's font
// lookup offers.
std::shared_ptr<const Font> load_font_slot(FontSlot slot, FontLookup& lookup);
FontSet load_font_set(FontLookup& lookup);

// The process-wide set, loaded from the system once, on first use, under a
// one-time guard; never released.
const FontSet& default_font_set();

}  // namespace orbilane
