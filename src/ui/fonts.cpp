#include "ui/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <imgui_freetype.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace orbilane {
namespace {

// Glyph ranges: pairs of first and last code point, zero-terminated. ImGui
// keeps the pointers until the atlas is built, hence static storage.
// Text: Latin-1, the dashes, the ellipsis and the bar of the compact ticker.
constexpr ImWchar TEXT_RANGES[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2026,
                                   0x2026, 0x2502, 0x2502, 0};
// The same with the letters of the city atlas's place names: Latin
// Extended-A, the Vietnamese letters and the typographic apostrophes.
constexpr ImWchar PLACE_NAME_RANGES[] = {0x0020, 0x017F, 0x1EA0, 0x1EF9, 0x2013, 0x2014, 0x2018,
                                         0x2019, 0x2026, 0x2026, 0x2502, 0x2502, 0};
// Place names are drawn only in the location box (regular 13.5) and on the
// settings page (body text). Only those sizes carry the extra letters: in
// every size they would make the atlas's build, at every start, a third
// slower.
constexpr std::array<float, 2> PLACE_NAME_SIZES{BODY_FONT_SIZE, 13.5f};
// Symbols: the planet glyphs and ℞; the punctuation of WINDOW_SYMBOL_CHARACTERS
// is only taken where the text face lacks it, since a merged font never
// replaces a glyph the face already has.
constexpr ImWchar SYMBOL_RANGES[] = {0x00B0, 0x00B0, 0x2013, 0x2013, 0x211E, 0x211E, 0x2502, 0x2502,
                                     0x2609, 0x2609, 0x263D, 0x263D, 0x263F, 0x2644, 0};

// DejaVu Sans covers every symbol, in a bold face too, in a quarter of
// Symbola's file size; Symbola and then any covering face are the fall-backs.
std::vector<FontRequest> symbol_requests(bool bold) {
  const std::u32string cover(WINDOW_SYMBOL_CHARACTERS);
  std::vector<FontRequest> requests;
  if (bold) requests.push_back({"DejaVu Sans", true, true, cover});
  requests.push_back({"DejaVu Sans", false, true, cover});
  requests.push_back({"Symbola", false, true, cover});
  requests.push_back({"sans-serif", false, false, cover});
  return requests;
}

struct FontFile {
  std::string path;
  std::vector<std::uint8_t> bytes;
};

// A file FreeType cannot open would fail the whole atlas, so it is turned
// away here and the next candidate tried.
bool parses_as_scalable_font(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return false;
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  const bool opened =
      FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) == 0;
  const bool scalable = opened && FT_IS_SCALABLE(face);
  if (opened) FT_Done_Face(face);
  FT_Done_FreeType(library);
  return scalable;
}

std::optional<FontFile> read_first_font(FontLookup& lookup,
                                        const std::vector<FontRequest>& requests) {
  for (const FontRequest& request : requests) {
    const auto path = lookup.find_font_file(request);
    if (!path) continue;
    auto bytes = lookup.read_file(*path);
    if (!bytes || !parses_as_scalable_font(*bytes)) continue;
    return FontFile{*path, std::move(*bytes)};
  }
  return std::nullopt;
}

struct Faces {
  FontFile text;
  std::optional<FontFile> symbols;
};

// Adds one face at one size without a copy of its file. ImGui copies the
// data of a font it does not own and frees the data of one it owns, so it is
// told it owns the buffer for the call and then that it does not: one buffer
// serves every size and stays ours (a copy per size would hold about 43 MB
// until the atlas is built).
ImFont* add_face(ImFontAtlas& atlas, FontFile& file, float pixels, const ImWchar* ranges,
                 bool merge) {
  ImFontConfig config;
  config.FontData = file.bytes.data();
  config.FontDataSize = static_cast<int>(file.bytes.size());
  config.FontDataOwnedByAtlas = true;
  config.SizePixels = pixels;
  config.GlyphRanges = ranges;
  config.MergeMode = merge;
  ImFont* font = atlas.AddFont(&config);
  atlas.ConfigData.back().FontDataOwnedByAtlas = false;
  return font;
}

ImFont* add_size(ImFontAtlas& atlas, Faces& faces, float pixels, bool place_names) {
  ImFont* font =
      add_face(atlas, faces.text, pixels, place_names ? PLACE_NAME_RANGES : TEXT_RANGES, false);
  if (faces.symbols) add_face(atlas, *faces.symbols, pixels, SYMBOL_RANGES, true);
  return font;
}

// Body text first: ImGui's default font is the atlas's first.
std::vector<std::pair<FontFamily, float>> sizes_in_atlas_order() {
  std::vector<std::pair<FontFamily, float>> sizes{{FontFamily::regular, BODY_FONT_SIZE}};
  for (const float size : REGULAR_FONT_SIZES) {
    if (size != BODY_FONT_SIZE) sizes.emplace_back(FontFamily::regular, size);
  }
  for (const float size : BOLD_FONT_SIZES) sizes.emplace_back(FontFamily::bold, size);
  return sizes;
}

constexpr std::array<std::string_view, 2> FAMILY_NAMES{"regular", "bold"};

}  // namespace

ImFont* WindowFonts::font(FontFamily family, float size) const {
  const auto& fonts = fonts_[static_cast<std::size_t>(family)];
  if (fonts.empty()) return nullptr;
  // A hair of tolerance: the sizes are decimal literals in float.
  const auto at_least = std::find_if(fonts.begin(), fonts.end(), [size](const ImFont* font) {
    return logical_size(*font) >= size - 1e-3f;
  });
  return at_least == fonts.end() ? fonts.back() : *at_least;
}

std::optional<FontFamily> WindowFonts::family_of(const ImFont* font) const {
  for (std::size_t family = 0; family < fonts_.size(); ++family) {
    if (std::ranges::find(fonts_[family], font) != fonts_[family].end()) {
      return static_cast<FontFamily>(family);
    }
  }
  return std::nullopt;
}

void WindowFonts::add(FontFamily family, ImFont* font) {
  auto& fonts = fonts_[static_cast<std::size_t>(family)];
  const auto after = std::ranges::find_if(
      fonts, [font](const ImFont* other) { return logical_size(*other) > logical_size(*font); });
  fonts.insert(after, font);
}

Result<LoadedWindowFonts> load_window_fonts(ImFontAtlas& atlas, FontLookup& lookup,
                                            float content_scale) {
  if (!std::isfinite(content_scale) || content_scale <= 0.0f) content_scale = 1.0f;

  std::array<std::optional<Faces>, 2> faces;
  for (const FontFamily family : {FontFamily::regular, FontFamily::bold}) {
    const bool bold = family == FontFamily::bold;
    auto text = read_first_font(lookup, arial_stand_in_requests(bold));
    if (!text) {
      return Failure{"No readable font for the window's " +
                         std::string(FAMILY_NAMES[static_cast<std::size_t>(family)]) +
                         " text (Liberation Sans, Arial or any sans-serif face)",
                     FailureKind::missing};
    }
    faces[static_cast<std::size_t>(family)] =
        Faces{std::move(*text), read_first_font(lookup, symbol_requests(bold))};
  }

  atlas.Clear();
  // FreeType's hinted glyphs are crisper than stb_truetype's at these small
  // sizes and need no oversampling, which keeps the atlas a third the size.
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  atlas.FontBuilderFlags = 0;
  // The atlas is uploaded as it is; OpenGL 3 takes any height.
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  std::vector<std::pair<FontFamily, ImFont*>> added;
  for (const auto& [family, size] : sizes_in_atlas_order()) {
    Faces& family_faces = *faces[static_cast<std::size_t>(family)];
    const bool place_names = family == FontFamily::regular &&
                             std::ranges::find(PLACE_NAME_SIZES, size) != PLACE_NAME_SIZES.end();
    added.emplace_back(family, add_size(atlas, family_faces, size * content_scale, place_names));
  }
  const bool built = atlas.Build();
  // Drops ImGui's references to the files, which go with `faces`.
  atlas.ClearInputData();
  if (!built) {
    atlas.Clear();
    return Failure{"The window's font atlas could not be built"};
  }

  LoadedWindowFonts loaded;
  for (const auto& [family, font] : added) {
    // Rasterised in device pixels, drawn in logical points.
    font->Scale = 1.0f / content_scale;
    loaded.fonts.add(family, font);
  }
  const auto path_of = [](const std::optional<FontFile>& file) {
    return file ? file->path : std::string();
  };
  const Faces& regular = *faces[0];
  const Faces& bold = *faces[1];
  loaded.files = {regular.text.path, bold.text.path, path_of(regular.symbols),
                  path_of(bold.symbols)};
  return loaded;
}

}  // namespace orbilane
