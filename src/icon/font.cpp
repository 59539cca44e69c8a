// Glyphs come from FreeType in font units (no scaling, no hinting) and are
// cached per font. Scaling and placement are done here in single precision,
// so a glyph lands at its exact fractional origin; the placed outline is then
// handed to FreeType's anti-aliasing rasteriser in 26.6 fixed point (1/64
// pixel), which reports the area coverage of every pixel through a span
// callback straight into our coverage buffer.
#include "icon/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace orbilane {
// Named, not anonymous: Font::Impl holds these, and a class with external
// linkage must not hold a type that has none.
namespace font_detail {

struct UnscaledGlyph {
  std::vector<FT_Vector> points;  // font units, y up
  std::vector<char> tags;
  std::vector<short> contours;
  int outline_flags = 0;
  FT_Pos advance = 0;  // font units
};

}  // namespace font_detail

namespace {

using font_detail::UnscaledGlyph;

// The placed outline in image coordinates (y down), in pixels.
struct PlacedOutline {
  std::vector<float> x;
  std::vector<float> y;
};

struct SpanTarget {
  GlyphCoverage* coverage;
};

void collect_spans(int y, int count, const FT_Span* spans, void* user) {
  auto& target = *static_cast<SpanTarget*>(user)->coverage;
  const PixelBounds& b = target.bounds;
  // FreeType counts scanlines upwards from the bottom of the box.
  if (y < 0 || y >= static_cast<int>(b.height)) return;
  const std::size_t row = b.height - 1 - static_cast<std::uint32_t>(y);
  for (int i = 0; i < count; ++i) {
    const int x0 = std::max(0, static_cast<int>(spans[i].x));
    const int x1 = std::min(static_cast<int>(b.width), spans[i].x + spans[i].len);
    const float value = static_cast<float>(spans[i].coverage) / 255.0f;
    for (int x = x0; x < x1; ++x) target.coverage[row * b.width + x] = value;
  }
}

FT_Pos to_26_6(float pixels) {
  return static_cast<FT_Pos>(std::lround(pixels * 64.0f));
}

}  // namespace

struct Font::Impl {
  std::vector<std::uint8_t> data;  // FreeType reads the face from here
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  float height_units = 0.0f;  // ascender - descender
  float ascender_units = 0.0f;
  // FreeType faces are not safe to share between threads; the status icon and
  // the share card may draw from different threads.
  mutable std::mutex mutex;
  mutable std::unordered_map<std::uint32_t, std::optional<UnscaledGlyph>> glyphs;

  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  float scale(float size) const { return size / height_units; }

  // Caller holds the mutex.
  const std::optional<UnscaledGlyph>& glyph(std::uint32_t index) const {
    if (const auto found = glyphs.find(index); found != glyphs.end()) return found->second;
    std::optional<UnscaledGlyph> loaded;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ==
        0) {
      const FT_GlyphSlot slot = face->glyph;
      UnscaledGlyph g;
      g.advance = slot->metrics.horiAdvance;
      if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        const FT_Outline& o = slot->outline;
        g.points.assign(o.points, o.points + o.n_points);
        g.tags.assign(o.tags, o.tags + o.n_points);
        g.contours.assign(o.contours, o.contours + o.n_contours);
        g.outline_flags = o.flags;
      }
      loaded = std::move(g);
    }
    return glyphs.emplace(index, std::move(loaded)).first->second;
  }

  std::optional<PlacedOutline> place(const UnscaledGlyph& g, float size, float origin_x,
                                     float baseline_y) const {
    if (g.points.empty() || g.contours.empty()) return std::nullopt;
    const float s = scale(size);
    PlacedOutline placed;
    placed.x.reserve(g.points.size());
    placed.y.reserve(g.points.size());
    for (const FT_Vector& p : g.points) {
      placed.x.push_back(origin_x + static_cast<float>(p.x) * s);
      placed.y.push_back(baseline_y - static_cast<float>(p.y) * s);
    }
    return placed;
  }

  static std::optional<PixelBounds> bounds_of(const PlacedOutline& placed) {
    const auto [min_x, max_x] = std::minmax_element(placed.x.begin(), placed.x.end());
    const auto [min_y, max_y] = std::minmax_element(placed.y.begin(), placed.y.end());
    const double x0 = std::floor(*min_x);
    const double x1 = std::ceil(*max_x);
    const double y0 = std::floor(*min_y);
    const double y1 = std::ceil(*max_y);
    // Far-off or non-finite placements cannot be drawn anyway.
    constexpr double limit = 1 << 24;
    if (!(x0 > -limit && x1 < limit && y0 > -limit && y1 < limit)) return std::nullopt;
    return PixelBounds{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                       static_cast<std::uint32_t>(x1 - x0), static_cast<std::uint32_t>(y1 - y0)};
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::parse(std::vector<std::uint8_t> data) {
  auto impl = std::make_unique<Impl>();
  impl->data = std::move(data);
  if (FT_Init_FreeType(&impl->library) != 0) {
    impl->library = nullptr;
    return nullptr;
  }
  if (FT_New_Memory_Face(impl->library, impl->data.data(), static_cast<FT_Long>(impl->data.size()),
                         0, &impl->face) != 0) {
    impl->face = nullptr;
    return nullptr;
  }
  if (!FT_IS_SCALABLE(impl->face)) return nullptr;
  impl->ascender_units = static_cast<float>(impl->face->ascender);
  impl->height_units = impl->ascender_units - static_cast<float>(impl->face->descender);
  if (!(impl->height_units > 0.0f)) return nullptr;
  // Fonts with several charmaps pick Unicode when there is one.
  FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

std::uint32_t Font::glyph_index(char32_t character) const {
  const std::lock_guard lock(impl_->mutex);
  return FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(character));
}

float Font::advance(std::uint32_t glyph, float size) const {
  const std::lock_guard lock(impl_->mutex);
  const auto& g = impl_->glyph(glyph);
  if (!g) return 0.0f;
  return static_cast<float>(g->advance) * impl_->scale(size);
}

float Font::ascent(float size) const {
  return impl_->ascender_units * impl_->scale(size);
}

std::optional<PixelBounds> Font::outline_bounds(std::uint32_t glyph, float size, float origin_x,
                                                float baseline_y) const {
  const std::lock_guard lock(impl_->mutex);
  const auto& g = impl_->glyph(glyph);
  if (!g) return std::nullopt;
  const auto placed = impl_->place(*g, size, origin_x, baseline_y);
  if (!placed) return std::nullopt;
  return Impl::bounds_of(*placed);
}

std::optional<GlyphCoverage> Font::rasterise(std::uint32_t glyph, float size, float origin_x,
                                             float baseline_y) const {
  const std::lock_guard lock(impl_->mutex);
  const auto& g = impl_->glyph(glyph);
  if (!g) return std::nullopt;
  const auto placed = impl_->place(*g, size, origin_x, baseline_y);
  if (!placed) return std::nullopt;
  const auto bounds = Impl::bounds_of(*placed);
  if (!bounds) return std::nullopt;

  GlyphCoverage result;
  result.bounds = *bounds;
  result.coverage.assign(std::size_t{bounds->width} * bounds->height, 0.0f);
  if (bounds->width == 0 || bounds->height == 0) return result;
  // 26.6 coordinates relative to the box's bottom-left corner, y up, which is
  // how FreeType's rasteriser counts.
  const float left = static_cast<float>(bounds->x0);
  const float bottom = static_cast<float>(bounds->y0) + static_cast<float>(bounds->height);
  std::vector<FT_Vector> points(g->points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i].x = to_26_6(placed->x[i] - left);
    points[i].y = to_26_6(bottom - placed->y[i]);
  }
  std::vector<char> tags = g->tags;
  std::vector<short> contours = g->contours;
  FT_Outline outline{};
  outline.n_contours = static_cast<short>(contours.size());
  outline.n_points = static_cast<short>(points.size());
  outline.points = points.data();
  outline.tags = tags.data();
  outline.contours = contours.data();
  outline.flags = g->outline_flags;

  SpanTarget target{&result};
  FT_Raster_Params params{};
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = collect_spans;
  params.user = &target;
  params.clip_box = {0, 0, static_cast<FT_Pos>(bounds->width), static_cast<FT_Pos>(bounds->height)};
  if (FT_Outline_Render(impl_->library, &outline, &params) != 0) return std::nullopt;
  return result;
}

}  // namespace orbilane
