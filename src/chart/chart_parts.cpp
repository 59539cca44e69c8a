#include "chart/chart_parts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace orbilane::chart {
namespace {

// How the bodies of one box are arranged, by how many there are, and their
// text sizes before the box's scale.
struct BodyGrid {
  std::size_t columns;
  std::size_t rows;
  float name_size;
  float degree_size;
};

BodyGrid body_grid(std::size_t count) {
  if (count == 1) return {1, 1, 24.0f, 15.0f};
  if (count == 2) return {2, 1, 21.5f, 13.5f};
  if (count <= 4) return {2, 2, 18.5f, 12.0f};
  return {3, (count + 2) / 3, 15.5f, 10.5f};
}

// `size`, or smaller so that `width_at(size)` is at most `room`, but never
// under the smallest size a chart draws. Widths grow almost in proportion
// to the size, so a step or two settles it.
template <typename WidthAt>
float shrunk_to_fit(float size, float room, WidthAt width_at) {
  size = std::max(size, MIN_TEXT_SIZE);
  for (int step = 0; step < 3; ++step) {
    const float width = width_at(size);
    if (width <= room || width <= 0.0f) break;
    size = std::max(size * room / width, MIN_TEXT_SIZE);
  }
  return size;
}

// The room a body's texts keep from the edges of its cell.
constexpr float CELL_MARGIN = 1.0f;

// The retrograde mark: a small red "R" after the name whose tail is crossed
// by two strokes.
struct RetrogradeMark {
  float size;      // of the "R": 0.64 x the name's size
  float gap;       // between the name and the "R"
  TextSize r;      // the "R"'s box
  float overhang;  // how far the strokes reach past the "R"

  RetrogradeMark(Painter& painter, float name_size, float scale)
      : size(std::max(0.64f * name_size, MIN_TEXT_SIZE)),
        gap(2.0f * scale),
        r(painter.text_size("R", size)),
        overhang(0.28f * size) {}

  float width() const { return gap + r.width + overhang; }

  // The "R" with its top-left corner at (x, y).
  void draw(Painter& painter, float x, float y, float scale) const {
    painter.text({x, y}, LEFT_TOP, "R", size, RETROGRADE_RED);
    const float stroke = std::max(1.6f * scale, 1.2f);
    painter.line({x + 0.56f * r.width, y + 0.54f * r.height},
                 {x + r.width + 0.24f * size, y + r.height + 0.14f * size}, RETROGRADE_RED, stroke);
    painter.line({x + 0.62f * r.width, y + r.height + 0.15f * size},
                 {x + r.width + 0.28f * size, y + 0.6f * r.height}, RETROGRADE_RED, stroke);
  }
};

// How far the name and its mark reach from the cell's centre on the wider
// side: the name moves left by 0.45 of the mark's size, the mark follows it.
float marked_name_half_width(Painter& painter, const GrahaRow& row, float size, float scale) {
  const RetrogradeMark mark(painter, size, scale);
  const float half_name = painter.text_size(row.short_name, size).width * 0.5f;
  return std::max(0.45f * mark.size + half_name, half_name - 0.45f * mark.size + mark.width());
}

// The name's size, or the smaller one at which the name and its mark fit
// the cell's width.
float fitted_name_size(Painter& painter, const GrahaRow& row, float size, float scale, float room) {
  if (!shows_retrograde_mark(row)) return fitted_size(painter, row.short_name, size, room);
  return shrunk_to_fit(
      size, room, [&](float at) { return 2.0f * marked_name_half_width(painter, row, at, scale); });
}

// The degree line's middle: where the name's own placement puts it when the
// two lines clear each other, otherwise just under the name's line, so the
// degree never runs into the code above it.
float degree_line_y(Painter& painter, const GrahaRow& row, float name_y, float name_size,
                    float degree_size) {
  const float placed = name_y + 0.54f * name_size;
  const float name_bottom = name_y + painter.text_size(row.short_name, name_size).height * 0.5f;
  const float degree_half = painter.text_size(row.degree_text, degree_size).height * 0.5f;
  return std::max(placed, name_bottom + degree_half);
}

// The name, and under it the degree, centred in the cell; a retrograde
// planet's name moves left so that the name and its mark stay centred.
void body(Painter& painter, const GrahaRow& row, BoxF cell, const BodyGrid& grid, float scale) {
  const float room = cell.width() - 2.0f * CELL_MARGIN;
  const float name_size = fitted_name_size(painter, row, grid.name_size * scale, scale, room);
  const float degree_size = fitted_size(painter, row.degree_text, grid.degree_size * scale, room);
  const PointF centre = cell.centre();
  const float name_y = centre.y - 0.58f * degree_size;
  const Rgb colour = row.is_ascendant ? VIOLET : TITLE_BLUE;
  if (shows_retrograde_mark(row)) {
    const RetrogradeMark mark(painter, name_size, scale);
    const float name_x = centre.x - 0.45f * mark.size;
    painter.text({name_x, name_y}, CENTRED, row.short_name, name_size, colour);
    const float name_right = name_x + painter.text_size(row.short_name, name_size).width * 0.5f;
    mark.draw(painter, name_right + mark.gap, name_y - 0.48f * mark.r.height, scale);
  } else {
    painter.text({centre.x, name_y}, CENTRED, row.short_name, name_size, colour);
  }
  painter.text({centre.x, degree_line_y(painter, row, name_y, name_size, degree_size)}, CENTRED,
               row.degree_text, degree_size, DEGREE_TEXT);
}

// The grid's columns, or fewer where the texts at their smallest sizes are
// wider than a cell and the taller cells of fewer columns still hold a name
// over its degree: a crowded box stacks its bodies rather than squeezing
// their texts under the smallest size or into each other.
std::size_t columns_that_fit(Painter& painter, std::span<const GrahaRow* const> rows, BoxF box,
                             const BodyGrid& grid, float scale) {
  const float name_size = std::max(grid.name_size * scale, MIN_TEXT_SIZE);
  const float degree_size = std::max(grid.degree_size * scale, MIN_TEXT_SIZE);
  float widest = 0.0f;
  for (const GrahaRow* row : rows) {
    const float name = shows_retrograde_mark(*row)
                           ? 2.0f * marked_name_half_width(painter, *row, name_size, scale)
                           : painter.text_size(row->short_name, name_size).width;
    widest = std::max({widest, name, painter.text_size(row->degree_text, degree_size).width});
  }
  for (std::size_t columns = grid.columns; columns >= 1; --columns) {
    const std::size_t row_count = (rows.size() + columns - 1) / columns;
    const float cell_width = box.width() / static_cast<float>(columns);
    const float cell_height = box.height() / static_cast<float>(row_count);
    if (cell_height < name_size + degree_size) break;
    if (widest <= cell_width - 2.0f * CELL_MARGIN) return columns;
  }
  return grid.columns;
}

}  // namespace

float fitted_size(Painter& painter, std::string_view text, float size, float room) {
  return shrunk_to_fit(size, room, [&](float at) { return painter.text_size(text, at).width; });
}

void fitted_text(Painter& painter, PointF at, TextAnchor anchor, std::string_view text, float size,
                 Rgb colour, float room) {
  painter.text(at, anchor, text, fitted_size(painter, text, size, room), colour);
}

void outline(Painter& painter, BoxF rect) {
  painter.rect_outline(rect, MUTED, 6.0f, 2.0f);
}

const GrahaRow& ascendant_row(const GrahaTable& table) {
  const auto found = std::ranges::find_if(table.rows, &GrahaRow::is_ascendant);
  return found == table.rows.end() ? table.rows.front() : *found;
}

unsigned ascendant_sign(const GrahaTable& table) {
  const GrahaRow& row = ascendant_row(table);
  return row.is_ascendant ? row.sign_index : 0;
}

PointF point_at(BoxF rect, float fx, float fy) {
  return {rect.left + fx * rect.width(), rect.top + fy * rect.height()};
}

BoxF box_around(PointF centre, float width, float height) {
  return {centre.x - width * 0.5f, centre.y - height * 0.5f, centre.x + width * 0.5f,
          centre.y + height * 0.5f};
}

BoxF box_at(BoxF rect, float fx, float fy, float fw, float fh) {
  return box_around(point_at(rect, fx, fy), fw * rect.width(), fh * rect.height());
}

void draw_bodies(Painter& painter, const GrahaTable& table, unsigned sign, BoxF box, float scale) {
  std::array<const GrahaRow*, GRAHA_ROW_COUNT> rows{};
  std::size_t count = 0;
  for (const GrahaRow& row : table.rows) {
    if (row.sign_index == sign) rows[count++] = &row;
  }
  if (count == 0) return;
  BodyGrid grid = body_grid(count);
  grid.columns = columns_that_fit(painter, {rows.data(), count}, box, grid, scale);
  grid.rows = (count + grid.columns - 1) / grid.columns;
  const float cell_width = box.width() / static_cast<float>(grid.columns);
  const float cell_height = box.height() / static_cast<float>(grid.rows);
  for (std::size_t k = 0; k < count; ++k) {
    const auto column = static_cast<float>(k % grid.columns);
    const auto row = static_cast<float>(k / grid.columns);
    const float left = box.left + column * cell_width;
    const float top = box.top + row * cell_height;
    body(painter, *rows[k], {left, top, left + cell_width, top + cell_height}, grid, scale);
  }
}

}  // namespace orbilane::chart
