// The three font slots the drawing code uses: regular, bold and symbols.
// Drawing functions take a FontSet so tests can run with empty or partial
// slots; the application uses the process-wide default set.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

#include "icon/font.h"
#include "platform/font_files.h"
#include "platform/font_lookup.h"

namespace orbilane {

// A font slot that may be filled on first use rather than at once: a text
// of plain Latin letters never needs the 3 MB symbols font, whose reading
// would cost a command-line mode more than its drawing. Copies share the
// slot; it is filled at most once, under a one-time guard.
class LazyFont {
 public:
  LazyFont() = default;
  LazyFont(std::nullptr_t) {}
  LazyFont(std::shared_ptr<const Font> font);
  static LazyFont on_first_use(std::function<std::shared_ptr<const Font>()> load);

  // The font, loading it on the first call; null when the slot stays empty.
  const Font* get() const;
  explicit operator bool() const { return get() != nullptr; }
  const Font& operator*() const { return *get(); }
  const Font* operator->() const { return get(); }

 private:
  struct Slot {
    std::once_flag once;
    std::function<std::shared_ptr<const Font>()> load;
    std::shared_ptr<const Font> font;
  };
  std::shared_ptr<Slot> slot_;
};

struct FontSet {
  std::shared_ptr<const Font> regular;
  std::shared_ptr<const Font> bold;
  // Only asked for when a text has a character the other faces lack, or a
  // planet badge is drawn.
  LazyFont symbols;
};

// The slots are the faces of the platform's font files.
using FontSlot = FontFace;

// Fills one slot from the first candidate file that can be read and parsed:
// the platform's known files of the face, then what the system's font
// lookup offers.
std::shared_ptr<const Font> load_font_slot(FontSlot slot, FontLookup& lookup);
FontSet load_font_set(FontLookup& lookup);

// The process-wide set, loaded from the system once, on first use, under a
// one-time guard (the symbols slot when first asked for); never released.
const FontSet& default_font_set();

}  // namespace orbilane
