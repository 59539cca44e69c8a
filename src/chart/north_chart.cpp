// The North Indian Kundali: twelve fixed houses cut by the diagonals and the
// inner diamond, the first at the top; the signs rotate with the ascendant.
#include <array>

#include <fmt/format.h>

#include "chart/chart_parts.h"

namespace orbilane::chart {
namespace {

// A house's body box (centre and size) and its sign number's place, as
// fractions of the rectangle.
struct HouseFractions {
  float fx, fy, fw, fh, lx, ly;
};

// Houses 1 to 12, counter-clockwise from the top.
constexpr std::array<HouseFractions, 12> HOUSES{{
    {0.5f, 0.24f, 0.24f, 0.2f, 0.5f, 0.43f},
    {0.25f, 0.09f, 0.22f, 0.13f, 0.25f, 0.2f},
    {0.09f, 0.25f, 0.14f, 0.2f, 0.2f, 0.25f},
    {0.25f, 0.5f, 0.24f, 0.2f, 0.43f, 0.5f},
    {0.09f, 0.75f, 0.14f, 0.2f, 0.2f, 0.75f},
    {0.25f, 0.91f, 0.22f, 0.13f, 0.25f, 0.8f},
    {0.5f, 0.76f, 0.24f, 0.2f, 0.5f, 0.57f},
    {0.75f, 0.91f, 0.22f, 0.13f, 0.75f, 0.8f},
    {0.91f, 0.75f, 0.14f, 0.2f, 0.8f, 0.75f},
    {0.75f, 0.5f, 0.24f, 0.2f, 0.57f, 0.5f},
    {0.91f, 0.25f, 0.14f, 0.2f, 0.8f, 0.25f},
    {0.75f, 0.09f, 0.22f, 0.13f, 0.75f, 0.2f},
}};

constexpr float LINE_WIDTH = 1.4f;

void house_lines(Painter& painter, BoxF r) {
  const PointF c = r.centre();
  painter.line({r.left, r.top}, {r.right, r.bottom}, GRID, LINE_WIDTH);
  painter.line({r.right, r.top}, {r.left, r.bottom}, GRID, LINE_WIDTH);
  const std::array<PointF, 4> diamond{
      {{c.x, r.top}, {r.right, c.y}, {c.x, r.bottom}, {r.left, c.y}}};
  for (std::size_t i = 0; i < diamond.size(); ++i) {
    painter.line(diamond[i], diamond[(i + 1) % diamond.size()], GRID, LINE_WIDTH);
  }
}

// The pill across the top with the chart's name, the city and the time.
void title(Painter& painter, BoxF r, const ChartInputs& inputs) {
  const float cx = r.centre().x;
  constexpr float half_width = 155.0f;
  painter.rect_filled({cx - half_width, r.top + 5.0f, cx + half_width, r.top + 27.0f}, PILL_BLUE,
                      11.0f);
  fitted_text(painter, {cx, r.top + 16.0f}, CENTRED,
              fmt::format("{} - NORTH INDIAN KUNDALI ({})", inputs.city, inputs.table.header_label),
              11.0f, TITLE_BLUE, 2.0f * (half_width - PILL_PADDING));
}

}  // namespace

void draw_north(Painter& painter, BoxF r, const ChartInputs& inputs) {
  const PointF c = r.centre();
  const std::array<PointF, 4> first_house{
      {{c.x, r.top}, point_at(r, 0.25f, 0.25f), c, point_at(r, 0.75f, 0.25f)}};
  painter.polygon_filled(first_house, PALE_VIOLET);
  house_lines(painter, r);
  outline(painter, r);
  title(painter, r, inputs);
  const unsigned ascendant = ascendant_sign(inputs.table);
  for (unsigned house = 0; house < HOUSES.size(); ++house) {
    const HouseFractions& f = HOUSES[house];
    const unsigned sign = (ascendant + house) % 12;
    painter.text(point_at(r, f.lx, f.ly), CENTRED, fmt::format("{}", sign + 1), 13.0f, MUTED);
    draw_bodies(painter, inputs.table, sign, box_at(r, f.fx, f.fy, f.fw, f.fh), 0.84f);
  }
}

}  // namespace orbilane::chart
