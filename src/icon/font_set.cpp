/*
 * Finds and parses the fonts for the three slots. Each slot tries the known files first and then
 * the system lookup's offers, and the first file that parses wins. The default set loads regular
 * and bold together but leaves symbols to a LazyFont, whose get() runs the loader under a one-time
 * guard.
 */
#include "icon/font_set.h"

#include <mutex>
#include <string>
#include <vector>

#include "hora/planet.h"

namespace orbilane {
namespace {

// Where none of the known files exists, the system is asked for stand-ins.
// Symbols need a font that really holds the seven planet glyphs.
std::vector<FontRequest> system_requests(FontSlot slot) {
  const std::u32string planet_glyphs(PLANET_GLYPH_CHARACTERS.begin(),
                                     PLANET_GLYPH_CHARACTERS.end());
  switch (slot) {
    case FontSlot::regular:
      return arial_stand_in_requests(false);
    case FontSlot::bold:
      return arial_stand_in_requests(true);
    case FontSlot::symbols:
      return {{"Symbola", false, true, planet_glyphs}, {"sans-serif", false, false, planet_glyphs}};
  }
  return {};
}

// An unreadable file and an unparsable one both give null, so the caller just moves on to its next
// candidate.
std::shared_ptr<const Font> load_file(const std::string& path, FontLookup& lookup) {
  auto data = lookup.read_file(path);
  if (!data) return nullptr;
  return Font::parse(std::move(*data));
}

}  // namespace

// No loader is set here, so get() leaves the given font in place, even a null one.
LazyFont::LazyFont(std::shared_ptr<const Font> font) : slot_(std::make_shared<Slot>()) {
  slot_->font = std::move(font);
}

LazyFont LazyFont::on_first_use(std::function<std::shared_ptr<const Font>()> load) {
  LazyFont lazy;
  lazy.slot_ = std::make_shared<Slot>();
  lazy.slot_->load = std::move(load);
  return lazy;
}

const Font* LazyFont::get() const {
  if (!slot_) return nullptr;
  // Threads that arrive during the load wait for it. A null result also counts as done and is not
  // retried, but a loader that throws leaves the guard open for the next call.
  std::call_once(slot_->once, [this] {
    if (slot_->load) slot_->font = slot_->load();
  });
  return slot_->font.get();
}

std::shared_ptr<const Font> load_font_slot(FontSlot slot, FontLookup& lookup) {
  for (const std::string_view path : known_font_files(slot)) {
    if (auto font = load_file(std::string(path), lookup)) return font;
  }
  for (const FontRequest& request : system_requests(slot)) {
    const auto path = lookup.find_font_file(request);
    if (!path) continue;
    if (auto font = load_file(*path, lookup)) return font;
  }
  return nullptr;
}

FontSet load_font_set(FontLookup& lookup) {
  return {load_font_slot(FontSlot::regular, lookup), load_font_slot(FontSlot::bold, lookup),
          load_font_slot(FontSlot::symbols, lookup)};
}

const FontSet& default_font_set() {
  static std::once_flag once;
  static FontSet fonts;
  std::call_once(once, [] {
    FontLookup& lookup = system_font_lookup();
    // The symbols loader runs long after this block has ended, so the lookup object it refers to
    // must live as long as the set.
    fonts = {
        load_font_slot(FontSlot::regular, lookup), load_font_slot(FontSlot::bold, lookup),
        LazyFont::on_first_use([&lookup] { return load_font_slot(FontSlot::symbols, lookup); })};
  });
  return fonts;
}

}  // namespace orbilane
