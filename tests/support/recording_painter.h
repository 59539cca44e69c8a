// A painter that records what a chart drew, to assert on geometry instead of
// pixels. It measures text through another painter when given one (and then
// draws through it too), otherwise as if every character were 0.55 of the
// size wide.
#pragma once

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "icon/painter.h"
#include "platform/unicode_text.h"

namespace orbilane::testing {

enum class PaintKind {
  rect_filled,
  rect_outline,
  line,
  polygon,
  circle_filled,
  circle_outline,
  text
};

struct PaintOp {
  PaintKind kind = PaintKind::text;
  Rgb colour = 0;
  std::vector<PointF> points;  // rectangle corners, line ends, polygon corners, circle centre
  float radius = 0.0f;         // rectangle corners, circles
  float width = 0.0f;          // strokes
  std::string text;
  float size = 0.0f;
  TextAnchor anchor;
  BoxF box;  // a text's box, a rectangle

  PointF at() const { return points.front(); }
};

inline std::ostream& operator<<(std::ostream& os, const PaintOp& op) {
  os << "op " << static_cast<int>(op.kind) << " #" << std::hex << op.colour << std::dec;
  if (!op.text.empty()) os << " '" << op.text << "' size " << op.size;
  return os << " box (" << op.box.left << ", " << op.box.top << ")-(" << op.box.right << ", "
            << op.box.bottom << ")";
}

class RecordingPainter final : public Painter {
 public:
  explicit RecordingPainter(Painter* inner = nullptr) : inner_(inner) {}

  std::vector<PaintOp> ops;

  void rect_filled(BoxF box, Rgb colour, float radius) override {
    ops.push_back(rect_op(PaintKind::rect_filled, box, colour, radius, 0.0f));
    if (inner_) inner_->rect_filled(box, colour, radius);
  }
  void rect_outline(BoxF box, Rgb colour, float radius, float width) override {
    ops.push_back(rect_op(PaintKind::rect_outline, box, colour, radius, width));
    if (inner_) inner_->rect_outline(box, colour, radius, width);
  }
  void line(PointF from, PointF to, Rgb colour, float width) override {
    ops.push_back(make(PaintKind::line, colour, {from, to}, 0.0f, width));
    if (inner_) inner_->line(from, to, colour, width);
  }
  void polygon_filled(std::span<const PointF> corners, Rgb colour) override {
    ops.push_back(make(PaintKind::polygon, colour, {corners.begin(), corners.end()}));
    if (inner_) inner_->polygon_filled(corners, colour);
  }
  void circle_filled(PointF centre, float radius, Rgb colour) override {
    ops.push_back(make(PaintKind::circle_filled, colour, {centre}, radius));
    if (inner_) inner_->circle_filled(centre, radius, colour);
  }
  void circle_outline(PointF centre, float radius, Rgb colour, float width) override {
    ops.push_back(make(PaintKind::circle_outline, colour, {centre}, radius, width));
    if (inner_) inner_->circle_outline(centre, radius, colour, width);
  }
  TextSize text_size(std::string_view text, float size) override {
    if (inner_) return inner_->text_size(text, size);
    return {0.55f * size * static_cast<float>(decode_utf8(text).size()), size};
  }
  void text(PointF at, TextAnchor anchor, std::string_view text, float size, Rgb colour) override {
    PaintOp op = make(PaintKind::text, colour, {at});
    op.text = text;
    op.size = size;
    op.anchor = anchor;
    op.box = anchored_box(at, text_size(text, size), anchor);
    ops.push_back(std::move(op));
    if (inner_) inner_->text(at, anchor, text, size, colour);
  }

  // Every op of a kind, in drawing order.
  std::vector<PaintOp> all(PaintKind kind) const {
    std::vector<PaintOp> found;
    for (const PaintOp& op : ops) {
      if (op.kind == kind) found.push_back(op);
    }
    return found;
  }
  std::vector<PaintOp> texts() const { return all(PaintKind::text); }
  // The first text op reading exactly `text`.
  std::optional<PaintOp> find_text(std::string_view text) const {
    for (const PaintOp& op : ops) {
      if (op.kind == PaintKind::text && op.text == text) return op;
    }
    return std::nullopt;
  }

 private:
  static PaintOp make(PaintKind kind, Rgb colour, std::vector<PointF> points, float radius = 0.0f,
                      float width = 0.0f) {
    PaintOp op;
    op.kind = kind;
    op.colour = colour;
    op.points = std::move(points);
    op.radius = radius;
    op.width = width;
    return op;
  }
  static PaintOp rect_op(PaintKind kind, BoxF box, Rgb colour, float radius, float width) {
    PaintOp op = make(kind, colour, {{box.left, box.top}, {box.right, box.bottom}}, radius, width);
    op.box = box;
    return op;
  }

  Painter* inner_;
};

inline bool near(PointF a, PointF b, float tolerance = 0.01f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

inline bool inside(BoxF inner, BoxF outer, float tolerance = 0.01f) {
  return inner.left >= outer.left - tolerance && inner.right <= outer.right + tolerance &&
         inner.top >= outer.top - tolerance && inner.bottom <= outer.bottom + tolerance;
}

// Texts that run over an edge: out of the chart's rectangle, past the sides
// of a filled panel or pill whose middle they sit in (other than the chart's
// own background), out of the smallest filled circle their middle lies in,
// or into another text's ink (a line's middle half, where the letters are;
// lines stacked closely may share their empty top and bottom).
inline std::vector<std::string> overflowing_texts(const std::vector<PaintOp>& ops, BoxF rect) {
  std::vector<std::string> found;
  std::vector<PaintOp> texts;
  std::vector<BoxF> panels;
  std::vector<PaintOp> discs;
  for (const PaintOp& op : ops) {
    if (op.kind == PaintKind::text) texts.push_back(op);
    if (op.kind == PaintKind::rect_filled && !(op.box == rect)) panels.push_back(op.box);
    if (op.kind == PaintKind::circle_filled) discs.push_back(op);
  }
  const auto distance = [](PointF a, PointF b) { return std::hypot(a.x - b.x, a.y - b.y); };
  const auto ink = [](const PaintOp& t) {
    const float quarter = 0.25f * t.size;
    return BoxF{t.box.left, t.box.top + quarter, t.box.right, t.box.bottom - quarter};
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const PaintOp& t = texts[i];
    if (!inside(t.box, rect)) found.push_back("'" + t.text + "' leaves the chart");
    const PointF middle = t.box.centre();
    for (const BoxF& panel : panels) {
      const bool in_panel = middle.x > panel.left && middle.x < panel.right &&
                            middle.y > panel.top && middle.y < panel.bottom;
      if (in_panel && (t.box.left < panel.left || t.box.right > panel.right)) {
        found.push_back("'" + t.text + "' runs past its panel");
      }
    }
    const PaintOp* disc = nullptr;
    for (const PaintOp& d : discs) {
      if (distance(middle, d.at()) < d.radius && (!disc || d.radius < disc->radius)) disc = &d;
    }
    if (disc) {
      const PointF corners[] = {{t.box.left, t.box.top},
                                {t.box.right, t.box.top},
                                {t.box.left, t.box.bottom},
                                {t.box.right, t.box.bottom}};
      for (const PointF& corner : corners) {
        if (distance(corner, disc->at()) > disc->radius) {
          found.push_back("'" + t.text + "' leaves its ring");
          break;
        }
      }
    }
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const BoxF a = ink(t);
      const BoxF b = ink(texts[j]);
      const bool overlap =
          a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      if (overlap) found.push_back("'" + t.text + "' meets '" + texts[j].text + "'");
    }
  }
  return found;
}

}  // namespace orbilane::testing
