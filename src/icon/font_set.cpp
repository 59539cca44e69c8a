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

std::shared_ptr<const Font> load_file(const std::string& path, FontLookup& lookup) {
  auto data = lookup.read_file(path);
  if (!data) return nullptr;
  return Font::parse(std::move(*data));
}

}  // namespace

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
  std::call_once(once, [] { fonts = load_font_set(system_font_lookup()); });
  return fonts;
}

}  // namespace orbilane
