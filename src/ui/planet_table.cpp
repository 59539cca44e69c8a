#include "ui/planet_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ui/view_style.h"

namespace orbilane::ui {
namespace {

constexpr std::size_t COLUMNS = 6;
constexpr float COLUMN_SPACING = 28.0f;
// How close the columns may come in a narrow window, before the Nakshatra
// column breaks its cells onto two lines.
constexpr float LEAST_COLUMN_SPACING = 12.0f;
constexpr std::size_t WRAPPING_COLUMN = 4;
constexpr float ROW_SPACING = 12.0f;
constexpr float MIN_COLUMN_WIDTH = 95.0f;
// Between a code and its retrograde mark.
constexpr float MARK_SPACING = 3.0f;

constexpr Rgb ASCENDANT_VIOLET = 0x7C3AED;
constexpr Rgb RETROGRADE_RED = 0xDC2626;

// One styled run of a cell; a cell holds one or two.
struct Piece {
  std::string text;
  TextStyle style;
};
using Cell = std::vector<Piece>;
using Row = std::array<Cell, COLUMNS>;

Cell bold(std::string text, float size, Rgb rgb) {
  return {{std::move(text), {Face::bold, size, rgb}}};
}

Row header_row() {
  constexpr Rgb navy = 0x1E3A8A;
  return {bold("Code", 13.5f, navy),
          bold("Body", 13.5f, navy),
          bold("Rashi (Sign)", 13.5f, navy),
          bold("Degree", 13.5f, navy),
          bold("Nakshatra & Pada", 13.5f, navy),
          bold("Motion", 13.5f, navy)};
}

Rgb motion_colour(const GrahaRow& row) {
  if (row.is_ascendant) return ASCENDANT_VIOLET;
  if (is_mean_node(row)) return 0x64748B;
  if (row.retrograde) return RETROGRADE_RED;
  return 0x15803D;
}

Row body_row(const GrahaRow& row) {
  Cell code =
      bold(std::string(row.short_name), 14.5f, row.is_ascendant ? ASCENDANT_VIOLET : Rgb{0x1D4ED8});
  if (shows_retrograde_mark(row)) {
    code.push_back({std::string(RETROGRADE_MARK), {Face::bold, 13.5f, RETROGRADE_RED}});
  }
  return {std::move(code),
          bold(std::string(row.name), 14.0f, 0x1E293B),
          bold(std::string(row.sign_name), 14.0f, 0x0F172A),
          bold(row.degree_text, 14.5f, 0x0F172A),
          {{fmt::format("{} (Pada {})", row.nakshatra_name, row.pada),
            {Face::regular, 13.5f, 0x334155}}},
          bold(std::string(motion_text(row)), 13.0f, motion_colour(row))};
}

// A single-piece cell may be broken between words at `wrap` (0: never).
ImVec2 piece_extent(const Piece& piece, float wrap) {
  if (wrap <= 0.0f) return text_extent(piece.text, piece.style.face, piece.style.size);
  const ImFont* font = font_for(piece.style.face, piece.style.size);
  return font->CalcTextSizeA(piece.style.size, FLT_MAX, wrap, piece.text.data(),
                             piece.text.data() + piece.text.size());
}

ImVec2 cell_extent(const Cell& cell, float wrap = 0.0f) {
  if (cell.size() == 1) return piece_extent(cell[0], wrap);
  ImVec2 extent(0.0f, 0.0f);
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const ImVec2 piece = piece_extent(cell[i], 0.0f);
    extent.x += piece.x + (i > 0 ? MARK_SPACING : 0.0f);
    extent.y = std::max(extent.y, piece.y);
  }
  return extent;
}

using Widths = std::array<float, COLUMNS>;

// How the grid fits its room: the columns' widths, the spacing between them
// and, in a narrow window, the width at which the Nakshatra cells break.
struct GridLayout {
  Widths widths{};
  float spacing = COLUMN_SPACING;
  float wrap = 0.0f;
};

// Each column as wide as its widest cell and at least `least` wide, with the
// spacing between columns.
float total_width(const Widths& natural, float least, float spacing) {
  float total = spacing * (COLUMNS - 1);
  for (const float width : natural) total += std::max(width, least);
  return total;
}

// The largest value in [low, high] for which `fits` holds, `low` when none
// does; `fits` holds for every value below one for which it holds.
template <typename Fits>
float largest_fitting(float low, float high, Fits fits) {
  if (fits(high)) return high;
  for (int step = 0; step < 20; ++step) {
    const float middle = (low + high) * 0.5f;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

// Columns at least MIN_COLUMN_WIDTH wide with the full spacing when that
// fits the room. In a narrower room the least width gives way first, down
// to each column's own width; then the spacing, down to its least; then the
// Nakshatra column breaks its cells between words, so that the table never
// needs a sideways scroll in a window of the smallest size.
GridLayout fit_grid(const std::vector<Row>& rows, float room) {
  Widths natural{};
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < COLUMNS; ++c) {
      natural[c] = std::max(natural[c], cell_extent(row[c]).x);
    }
  }
  GridLayout layout;
  const float least = largest_fitting(0.0f, MIN_COLUMN_WIDTH, [&](float width) {
    return total_width(natural, width, COLUMN_SPACING) <= room;
  });
  layout.spacing = largest_fitting(LEAST_COLUMN_SPACING, COLUMN_SPACING, [&](float spacing) {
    return total_width(natural, 0.0f, spacing) <= room;
  });
  for (std::size_t c = 0; c < COLUMNS; ++c) layout.widths[c] = std::max(natural[c], least);
  const float over = total_width(layout.widths, 0.0f, layout.spacing) - room;
  if (over > 0.0f) {
    float& column = layout.widths[WRAPPING_COLUMN];
    column = std::max(1.0f, column - over);
    layout.wrap = column;
  }
  return layout;
}

void cell(const Cell& pieces, float x, float middle, float wrap) {
  float pen = x;
  for (const Piece& piece : pieces) {
    const ImVec2 extent = piece_extent(piece, pieces.size() == 1 ? wrap : 0.0f);
    ImGui::SetCursorScreenPos(ImVec2(pen, middle - extent.y * 0.5f));
    if (pieces.size() == 1 && wrap > 0.0f) {
      ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
      styled_text(piece.text, piece.style);
      ImGui::PopTextWrapPos();
    } else {
      styled_text(piece.text, piece.style);
    }
    pen += extent.x + MARK_SPACING;
  }
}

// The width at which column `c`'s cells break, 0 for never.
float wrap_of(const GridLayout& layout, std::size_t c) {
  return c == WRAPPING_COLUMN ? layout.wrap : 0.0f;
}

// Each row as tall as its tallest cell.
std::vector<float> row_heights(const std::vector<Row>& rows, const GridLayout& layout) {
  std::vector<float> heights;
  for (const Row& row : rows) {
    float height = 0.0f;
    for (std::size_t c = 0; c < COLUMNS; ++c) {
      height = std::max(height, cell_extent(row[c], wrap_of(layout, c)).y);
    }
    heights.push_back(height);
  }
  return heights;
}

// The rows at the cursor, each cell centred on its row's middle, and room
// taken for all of them.
void placed_rows(const std::vector<Row>& rows, const GridLayout& layout) {
  const std::vector<float> heights = row_heights(rows, layout);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  float y = origin.y;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    float x = origin.x;
    for (std::size_t c = 0; c < COLUMNS; ++c) {
      cell(rows[r][c], x, y + heights[r] * 0.5f, wrap_of(layout, c));
      x += layout.widths[c] + layout.spacing;
    }
    y += heights[r] + (r + 1 < rows.size() ? ROW_SPACING : 0.0f);
  }
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy(ImVec2(total_width(layout.widths, 0.0f, layout.spacing), y - origin.y));
}

void grid(const std::vector<Row>& rows) {
  ImGui::PushID("vedic_graha_positions_full_table");
  placed_rows(rows, fit_grid(rows, available_width()));
  ImGui::PopID();
}

void title_row(const GrahaTable& table) {
  constexpr float title_size = 16.0f;
  constexpr float label_size = 12.5f;
  styled_text("Graha Positions (Lahiri Sidereal)", {Face::bold, title_size, 0x0F172A});
  const std::string label =
      fmt::format("{} | Ayanamsa: {:.2f}°", table.header_label, table.ayanamsa);
  same_line_right_aligned(text_extent(label, Face::regular, label_size).x);
  // Centred on the title's line.
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + (title_size - label_size) * 0.5f);
  styled_text(label, {Face::regular, label_size, 0x64748B});
}

}  // namespace

void draw_planet_table(const GrahaTable& table) {
  const ScopedFrame frame({18.0f, 14.0f, 8.0f, 0xF8FAFC, true, 0xE2E8F0, 0.0f});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 10.0f));
  title_row(table);
  separator_line(0xCBD5E1);
  std::vector<Row> rows{header_row()};
  for (const GrahaRow& row : table.rows) rows.push_back(body_row(row));
  grid(rows);
  ImGui::PopStyleVar();
}

}  // namespace orbilane::ui
