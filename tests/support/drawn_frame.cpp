#include "support/drawn_frame.h"

#include <imgui_internal.h>

#include <cmath>
#include <map>
#include <utility>

namespace orbilane::testing {
namespace {

struct AtlasGlyph {
  const ImFont* font = nullptr;
  const ImFontGlyph* glyph = nullptr;
};

// Every glyph of the atlas by the texture position of its top-left corner,
// which no two glyphs share.
using GlyphIndex = std::map<std::pair<float, float>, AtlasGlyph>;

GlyphIndex index_glyphs(const ImFontAtlas& atlas) {
  GlyphIndex index;
  for (const ImFont* font : atlas.Fonts) {
    for (const ImFontGlyph& glyph : font->Glyphs) {
      if (glyph.Visible) index[{glyph.U0, glyph.V0}] = {font, &glyph};
    }
  }
  return index;
}

bool same(ImVec2 a, ImVec2 b) {
  return a.x == b.x && a.y == b.y;
}

// One glyph as ImFont::RenderText draws it: two triangles over four fresh
// vertices, top-left, top-right, bottom-right, bottom-left, textured with
// the glyph's rectangle of the atlas.
struct GlyphQuad {
  AtlasGlyph source;
  const ImDrawVert* top_left = nullptr;
  float scale = 1;  // drawn size / rasterised size
};

std::optional<GlyphQuad> glyph_quad(const ImDrawIdx* idx, const ImDrawVert* vtx,
                                    const GlyphIndex& glyphs) {
  const unsigned base = idx[0];
  if (idx[1] != base + 1 || idx[2] != base + 2 || idx[3] != base || idx[4] != base + 2 ||
      idx[5] != base + 3) {
    return std::nullopt;
  }
  const ImDrawVert* v = vtx + base;
  const auto found = glyphs.find({v[0].uv.x, v[0].uv.y});
  if (found == glyphs.end()) return std::nullopt;
  const ImFontGlyph& glyph = *found->second.glyph;
  if (!same(v[1].uv, {glyph.U1, glyph.V0}) || !same(v[2].uv, {glyph.U1, glyph.V1})) {
    return std::nullopt;  // cut by a clip rectangle: not readable as a whole glyph
  }
  const float height = glyph.Y1 - glyph.Y0;
  if (height <= 0) return std::nullopt;
  return GlyphQuad{found->second, v, (v[2].pos.y - v[0].pos.y) / height};
}

std::string utf8(unsigned code) {
  char bytes[5];
  return ImTextCharToUtf8(bytes, code);
}

// Gathers glyphs into runs: a glyph joins the run before it when it was
// drawn right after it, in the same font, colour and size, on the same line,
// at most a few spaces further on.
class RunReader {
 public:
  explicit RunReader(std::vector<TextRun>& runs) : runs_(runs) {}

  void add(const GlyphQuad& quad, const ImDrawVert* vertex) {
    const ImFontGlyph& glyph = *quad.source.glyph;
    const float pen = quad.top_left->pos.x - glyph.X0 * quad.scale;
    const float top = quad.top_left->pos.y - glyph.Y0 * quad.scale;
    const float space = quad.source.font->GetCharAdvance(' ') * quad.scale;
    const ImU32 colour = quad.top_left->col;
    const float size = quad.source.font->FontSize * quad.scale;
    TextRun* run = runs_.empty() ? nullptr : &runs_.back();
    const bool continues = run != nullptr && vertex == next_vertex_ &&
                           run->font == quad.source.font && run->colour == colour &&
                           std::fabs(run->size - size) < 1e-3f &&
                           std::fabs(run->min.y - top) < 0.01f && pen >= run->max.x - 0.5f &&
                           pen <= run->max.x + 4 * space;
    if (continues) {
      const auto spaces = static_cast<int>(std::lround((pen - run->max.x) / space));
      run->text.append(static_cast<std::size_t>(std::max(spaces, 0)), ' ');
    } else {
      runs_.push_back({"", {pen, top}, {pen, top + size}, size, quad.source.font, colour});
      run = &runs_.back();
    }
    run->text += utf8(glyph.Codepoint);
    run->max.x = pen + glyph.AdvanceX * quad.scale;
    next_vertex_ = vertex + 4;
  }

 private:
  std::vector<TextRun>& runs_;
  const ImDrawVert* next_vertex_ = nullptr;
};

bool inside(ImVec2 p, ImVec2 a, ImVec2 b, ImVec2 c) {
  const auto side = [p](ImVec2 from, ImVec2 to) {
    return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
  };
  const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
  const bool has_negative = ab < 0 || bc < 0 || ca < 0;
  const bool has_positive = ab > 0 || bc > 0 || ca > 0;
  return !(has_negative && has_positive);
}

}  // namespace

DrawnFrame::DrawnFrame(const ImDrawData& data, const ImFontAtlas& atlas) {
  const GlyphIndex glyphs = index_glyphs(atlas);
  RunReader runs(texts_);
  for (int list_index = 0; list_index < data.CmdListsCount; ++list_index) {
    const ImDrawList& list = *data.CmdLists[list_index];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback != nullptr) continue;
      const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
      const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
      for (unsigned i = 0; i + 3 <= cmd.ElemCount;) {
        if (i + 6 <= cmd.ElemCount) {
          if (const auto quad = glyph_quad(idx + i, vtx, glyphs)) {
            runs.add(*quad, vtx + idx[i]);
            i += 6;
            continue;
          }
        }
        const ImDrawVert& a = vtx[idx[i]];
        const ImDrawVert& b = vtx[idx[i + 1]];
        const ImDrawVert& c = vtx[idx[i + 2]];
        // A shape's inside is drawn in one colour from the white texel; its
        // anti-aliased fringe fades to transparent at the outer vertices.
        const bool solid = same(a.uv, atlas.TexUvWhitePixel) && same(b.uv, a.uv) &&
                           same(c.uv, a.uv) && a.col == b.col && a.col == c.col &&
                           (a.col & IM_COL32_A_MASK) != 0;
        if (solid) fills_.push_back({a.pos, b.pos, c.pos, a.col, cmd.ClipRect});
        i += 3;
      }
    }
  }
}

std::optional<TextRun> DrawnFrame::find_text(std::string_view text) const {
  for (const TextRun& run : texts_) {
    if (run.text == text) return run;
  }
  return std::nullopt;
}

std::optional<ImU32> DrawnFrame::fill_at(ImVec2 point) const {
  for (auto it = fills_.rbegin(); it != fills_.rend(); ++it) {
    const bool clipped = point.x < it->clip.x || point.y < it->clip.y || point.x >= it->clip.z ||
                         point.y >= it->clip.w;
    if (!clipped && inside(point, it->a, it->b, it->c)) return it->colour;
  }
  return std::nullopt;
}

}  // namespace orbilane::testing
