// What one ImGui frame drew, read back from its draw data: the text runs with
// their place, size, font and colour, and the filled shapes, so a test can
// find a widget by its text and ask what colour a point is painted.
#pragma once

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbilane::testing {

// Glyphs drawn one after another in one font, colour and size on one line.
// Spaces are not drawn; they are recovered from the gaps between glyphs.
struct TextRun {
  std::string text;  // UTF-8
  ImVec2 min;        // left edge of the pen at the first glyph, top of the line
  ImVec2 max;        // pen after the last glyph, bottom of the line
  float size = 0;    // logical points
  const ImFont* font = nullptr;
  ImU32 colour = 0;

  ImVec2 centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

class DrawnFrame {
 public:
  // `atlas` is the one the frame drew its text with.
  DrawnFrame(const ImDrawData& data, const ImFontAtlas& atlas);

  // Every run, in drawing order (a copy from a temporary frame, so that
  // `for (auto& run : gui.drawn().texts())` does not dangle).
  const std::vector<TextRun>& texts() const& { return texts_; }
  std::vector<TextRun> texts() && { return std::move(texts_); }
  // The first run reading exactly `text`.
  std::optional<TextRun> find_text(std::string_view text) const;
  // The colour of the last-drawn filled shape (rectangle, rounded rectangle,
  // circle, polygon, thick line) whose inside covers `point` and whose clip
  // rectangle lets it show there. Text and hairlines drawn over it are not
  // shapes; anti-aliased edges do not count as inside.
  std::optional<ImU32> fill_at(ImVec2 point) const;

 private:
  struct Triangle {
    ImVec2 a, b, c;
    ImU32 colour;
    ImVec4 clip;
  };

  std::vector<TextRun> texts_;
  std::vector<Triangle> fills_;  // in drawing order
};

}  // namespace orbilane::testing
