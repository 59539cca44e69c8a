// One parsed TrueType/OpenType font (face 0) and the glyph operations the
// drawing code needs: lookup by character, advance, scaled outline bounds and
// per-pixel area coverage.
//
// Sizes are pixel distances from the ascender to the descender, so a glyph is
// scaled by size / (ascender - descender) on both axes. Glyph positions are
// given as the pen origin on the baseline, in image coordinates (y down), and
// are never rounded to whole pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace orbilane {

// The whole-pixel box that holds a glyph: x0 <= x < x0 + width, likewise y.
struct PixelBounds {
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Area coverage (0 to 1) of each pixel of `bounds`, row by row, top first.
struct GlyphCoverage {
  PixelBounds bounds;
  std::vector<float> coverage;

  float at(std::uint32_t column, std::uint32_t row) const {
    return coverage[std::size_t{row} * bounds.width + column];
  }
};

class Font {
 public:
  // Parses face 0 of the file content; nothing when it is not a usable font.
  static std::unique_ptr<Font> parse(std::vector<std::uint8_t> data);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The glyph index for a character; 0 (the missing-glyph shape) when the
  // font has none.
  std::uint32_t glyph_index(char32_t character) const;
  bool has_glyph(char32_t character) const { return glyph_index(character) != 0; }

  // Horizontal advance of a glyph, in pixels at `size`.
  float advance(std::uint32_t glyph, float size) const;

  // Distance from the top of a line (the ascender) down to the baseline, in
  // pixels at `size`.
  float ascent(float size) const;

  // Bounds of the glyph outline drawn at `size` with its origin at `origin_x`
  // on baseline `baseline_y`; nothing when the glyph has no outline (spaces).
  std::optional<PixelBounds> outline_bounds(std::uint32_t glyph, float size, float origin_x,
                                            float baseline_y) const;

  // Coverage of the same outline over its bounds; nothing without an outline.
  std::optional<GlyphCoverage> rasterise(std::uint32_t glyph, float size, float origin_x,
                                         float baseline_y) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace orbilane
