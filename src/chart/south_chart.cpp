// The South Indian Rasi chart: the twelve signs in fixed cells around a 4 x 4
// grid, the ascendant's cell marked, the day's summary in the middle.
#include <array>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "chart/chart_parts.h"

namespace orbilane::chart {
namespace {

// Row and column count from 0 at the top-left. The sign itself is not stored: it is the entry's
// position in CELLS, so that table's order must not change.
struct SignCell {
  int row;
  int column;
  std::string_view label;
};

// By sign, clockwise from Mesha in the top row's second cell.
constexpr std::array<SignCell, 12> CELLS{{
    {0, 1, "1 Mesha"},
    {0, 2, "2 Vrishabha"},
    {0, 3, "3 Mithuna"},
    {1, 3, "4 Karka"},
    {2, 3, "5 Simha"},
    {3, 3, "6 Kanya"},
    {3, 2, "7 Tula"},
    {3, 1, "8 Vrischika"},
    {3, 0, "9 Dhanu"},
    {2, 0, "10 Makara"},
    {1, 0, "11 Kumbha"},
    {0, 0, "12 Meena"},
}};

// In a 712 x 616 chart a cell is 178 x 154, so row 2, column 3 spans 534 to 712 across and 308 to
// 462 down from the chart's corner.
BoxF cell_box(BoxF r, const SignCell& cell) {
  const float w = r.width() / 4.0f;
  const float h = r.height() / 4.0f;
  const float left = r.left + static_cast<float>(cell.column) * w;
  const float top = r.top + static_cast<float>(cell.row) * h;
  return {left, top, left + w, top + h};
}

// Tints the cell and cuts its top-left corner with two parallel strokes. At the sign label's
// height, 11 points down, the outer stroke is 20 points from the left, so sign_cell starts this
// cell's label at 26 instead of 8.
void ascendant_cell(Painter& painter, BoxF cell) {
  painter.rect_filled(cell.inset(1.0f), PALE_VIOLET, 0.0f);
  painter.line({cell.left + 3.0f, cell.top + 22.0f}, {cell.left + 22.0f, cell.top + 3.0f}, VIOLET,
               1.8f);
  painter.line({cell.left + 3.0f, cell.top + 28.0f}, {cell.left + 28.0f, cell.top + 3.0f}, VIOLET,
               1.8f);
}

// The cell borders: the outer ring of cells around an open middle.
void south_grid_lines(Painter& painter, BoxF r) {
  constexpr float width = 1.3f;
  const float w = r.width();
  const float h = r.height();
  for (const float fy : {0.25f, 0.75f}) {
    const float y = r.top + fy * h;
    painter.line({r.left, y}, {r.right, y}, GRID, width);
  }
  // Two stubs, each one cell long: a line right across would show in the 10-point gap around the
  // centre panel.
  const float middle_y = r.top + h / 2.0f;
  painter.line({r.left, middle_y}, {r.left + w / 4.0f, middle_y}, GRID, width);
  painter.line({r.left + 3.0f * w / 4.0f, middle_y}, {r.right, middle_y}, GRID, width);
  for (const float fx : {0.25f, 0.75f}) {
    const float x = r.left + fx * w;
    painter.line({x, r.top}, {x, r.bottom}, GRID, width);
  }
  const float middle_x = r.left + w / 2.0f;
  painter.line({middle_x, r.top}, {middle_x, r.top + h / 4.0f}, GRID, width);
  painter.line({middle_x, r.top + 3.0f * h / 4.0f}, {middle_x, r.bottom}, GRID, width);
}

// The lines sit at fixed distances from the panel's top, and only their text size adapts to the
// width. At chart_rect's smallest size, 520 x 480, the panel is 240 x 220, which still holds the
// 220-point pill and the last line at 162.
void centre_panel(Painter& painter, BoxF r, const ChartInputs& inputs) {
  const BoxF panel = BoxF{r.left + r.width() / 4.0f, r.top + r.height() / 4.0f,
                          r.left + 3.0f * r.width() / 4.0f, r.top + 3.0f * r.height() / 4.0f}
                         .inset(10.0f);
  painter.rect_filled(panel, PANEL, 6.0f);
  painter.rect_outline(panel, LIGHT_BORDER, 6.0f, 1.2f);
  const float t = panel.top;
  const float mx = panel.centre().x;
  const float room = panel.width() - 2.0f * PANEL_PADDING;
  const auto line = [&](float dy, const std::string& text, float size, Rgb colour) {
    fitted_text(painter, {mx, t + dy}, CENTRED, text, size, colour, room);
  };
  constexpr float pill_half_width = 110.0f;
  painter.rect_filled({mx - pill_half_width, t + 9.0f, mx + pill_half_width, t + 31.0f}, PILL_BLUE,
                      11.0f);
  fitted_text(painter, {mx, t + 20.0f}, CENTRED, "SOUTH INDIAN RASI CHART (D-1)", 10.5f, TITLE_BLUE,
              2.0f * (pill_half_width - PILL_PADDING));
  const GrahaTable& table = inputs.table;
  line(52.0f, fmt::format("{} Chart", inputs.city), 23.0f, DARK_TEXT);
  line(76.0f, fmt::format("{}  |  Lahiri {:.2f}°", table.header_label, table.ayanamsa), 12.0f,
       MUTED);
  painter.line({panel.left + 18.0f, t + 92.0f}, {panel.right - 18.0f, t + 92.0f}, DIVIDER, 1.0f);
  const GrahaRow& lagna = ascendant_row(table);
  // Taken by position, so the table must keep the Moon at MOON_ROW; the nakshatra and pada below
  // come from this row too.
  const GrahaRow& moon = table.rows[MOON_ROW];
  line(114.0f,
       fmt::format("Lagna (As): {} {}   |   Moon Rasi: {} {}", lagna.sign_name, lagna.degree_text,
                   moon.sign_name, moon.degree_text),
       12.5f, SLATE_TEXT);
  line(138.0f,
       fmt::format("Nakshatra: {} (Pada {})   |   Thithi: {}", moon.nakshatra_name, moon.pada,
                   inputs.panchang.tithi),
       12.0f, NAKSHATRA_LINE);
  line(162.0f,
       fmt::format("Yoga: {}   |   Karana: {}", inputs.panchang.yoga, inputs.panchang.karana),
       11.5f, MUTED);
}

// `house` counts from 0, so the ascendant's own cell reads H1, in violet.
void sign_cell(Painter& painter, BoxF cell, const SignCell& sign_cell, unsigned house,
               bool is_ascendant) {
  const float label_y = cell.top + 11.0f;
  painter.text({cell.left + (is_ascendant ? 26.0f : 8.0f), label_y}, LEFT_CENTRED, sign_cell.label,
               10.5f, MUTED);
  painter.text({cell.right - 8.0f, label_y}, RIGHT_CENTRED, fmt::format("H{}", house + 1), 10.5f,
               house == 0 ? VIOLET : SOUTH_HOUSE);
}

}  // namespace

// The tint goes first, since its fill would otherwise cover the cell's texts and the stretch of
// inner border that runs through it. The ascendant indexes CELLS unchecked, so it must be below
// 12.
void draw_south(Painter& painter, BoxF r, const ChartInputs& inputs) {
  const unsigned ascendant = ascendant_sign(inputs.table);
  ascendant_cell(painter, cell_box(r, CELLS[ascendant]));
  south_grid_lines(painter, r);
  outline(painter, r);
  painter.rect_outline(r.inset(3.5f), LIGHT_BORDER, 4.0f, 1.0f);
  centre_panel(painter, r, inputs);
  for (unsigned sign = 0; sign < CELLS.size(); ++sign) {
    const BoxF cell = cell_box(r, CELLS[sign]);
    // Adding 12 first keeps the unsigned subtraction from wrapping: ascendant 9 and sign 2 give 14
    // - 9 = 5, shown as H6.
    const unsigned house = (sign + 12 - ascendant) % 12;
    sign_cell(painter, cell, CELLS[sign], house, sign == ascendant);
    // The box starts 20 points down to leave the label row free; a sign without bodies draws
    // nothing here.
    draw_bodies(painter, inputs.table, sign,
                {cell.left + 4.0f, cell.top + 20.0f, cell.right - 4.0f, cell.bottom - 4.0f}, 1.0f);
  }
}

}  // namespace orbilane::chart
