// The East Indian chakra: a 3 x 3 grid whose corner cells are cut in two,
// the signs in fixed places from Mesha at the top centre, counter-clockwise.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "chart/chart_parts.h"

namespace orbilane::chart {
namespace {

struct SignBox {
  std::string_view label;
  float fx, fy, fw, fh, lx, ly;
};

// By sign.
constexpr std::array<SignBox, 12> SIGNS{{
    {"1 Mesha", 0.5f, 0.17f, 0.28f, 0.24f, 0.5f, 0.03f},
    {"2 Vrish", 0.22f, 0.1f, 0.16f, 0.13f, 0.28f, 0.03f},
    {"3 Mith", 0.1f, 0.22f, 0.16f, 0.13f, 0.04f, 0.29f},
    {"4 Karka", 0.17f, 0.5f, 0.28f, 0.24f, 0.05f, 0.37f},
    {"5 Simha", 0.1f, 0.78f, 0.16f, 0.13f, 0.04f, 0.71f},
    {"6 Kanya", 0.22f, 0.9f, 0.16f, 0.13f, 0.28f, 0.97f},
    {"7 Tula", 0.5f, 0.83f, 0.28f, 0.24f, 0.5f, 0.97f},
    {"8 Vrisc", 0.78f, 0.9f, 0.16f, 0.13f, 0.72f, 0.97f},
    {"9 Dhanu", 0.9f, 0.78f, 0.16f, 0.13f, 0.96f, 0.71f},
    {"10 Makara", 0.83f, 0.5f, 0.28f, 0.24f, 0.95f, 0.37f},
    {"11 Kumbh", 0.9f, 0.22f, 0.16f, 0.13f, 0.96f, 0.29f},
    {"12 Meena", 0.78f, 0.1f, 0.16f, 0.13f, 0.72f, 0.03f},
}};

void east_grid_lines(Painter& painter, BoxF r) {
  constexpr float width = 1.4f;
  for (const float f : {1.0f / 3.0f, 2.0f / 3.0f}) {
    const PointF p = point_at(r, f, f);
    painter.line({p.x, r.top}, {p.x, r.bottom}, GRID, width);
    painter.line({r.left, p.y}, {r.right, p.y}, GRID, width);
  }
  const PointF near = point_at(r, 1.0f / 3.0f, 1.0f / 3.0f);
  const PointF far = point_at(r, 2.0f / 3.0f, 2.0f / 3.0f);
  painter.line({r.left, r.top}, near, GRID, width);
  painter.line({r.left, r.bottom}, {near.x, far.y}, GRID, width);
  painter.line(far, {r.right, r.bottom}, GRID, width);
  painter.line({far.x, near.y}, {r.right, r.top}, GRID, width);
}

void centre_cell(Painter& painter, BoxF r, const ChartInputs& inputs) {
  const BoxF cell =
      BoxF{point_at(r, 1.0f / 3.0f, 1.0f / 3.0f).x, point_at(r, 1.0f / 3.0f, 1.0f / 3.0f).y,
           point_at(r, 2.0f / 3.0f, 2.0f / 3.0f).x, point_at(r, 2.0f / 3.0f, 2.0f / 3.0f).y}
          .inset(8.0f);
  painter.rect_filled(cell, PANEL, 5.0f);
  painter.rect_outline(cell, LIGHT_BORDER, 5.0f, 1.1f);
  const PointF m = cell.centre();
  const float room = cell.width() - 2.0f * PANEL_PADDING;
  fitted_text(painter, {m.x, m.y - 26.0f}, CENTRED, "EAST INDIAN CHAKRA", 11.0f, TITLE_BLUE, room);
  fitted_text(painter, {m.x, m.y - 2.0f}, CENTRED, std::string(inputs.city) + " Chart", 20.0f,
              DARK_TEXT, room);
  fitted_text(painter, {m.x, m.y + 24.0f}, CENTRED, inputs.table.header_label, 11.5f, MUTED, room);
}

// The labels near the left and right edges sit at a fixed fraction of the
// width; in a narrow chart that would push "11 Kumbh" over the edge, so a
// label keeps clear of the sides.
void sign_label(Painter& painter, BoxF r, const SignBox& s) {
  constexpr float size = 10.0f;
  constexpr float edge_clearance = 6.0f;
  const float half_width = painter.text_size(s.label, size).width * 0.5f;
  PointF at = point_at(r, s.lx, s.ly);
  at.x =
      std::clamp(at.x, r.left + edge_clearance + half_width, r.right - edge_clearance - half_width);
  painter.text(at, CENTRED, s.label, size, MUTED);
}

}  // namespace

void draw_east(Painter& painter, BoxF r, const ChartInputs& inputs) {
  east_grid_lines(painter, r);
  outline(painter, r);
  centre_cell(painter, r, inputs);
  for (unsigned sign = 0; sign < SIGNS.size(); ++sign) {
    const SignBox& s = SIGNS[sign];
    sign_label(painter, r, s);
    draw_bodies(painter, inputs.table, sign, box_at(r, s.fx, s.fy, s.fw, s.fh), 0.8f);
  }
}

}  // namespace orbilane::chart
