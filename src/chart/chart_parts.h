// What the four chart layouts share: their colours, the common frame, the
// bodies drawn in one box, and placing by fractions of the rectangle.
#pragma once

#include <string_view>

#include "chart/chart_view.h"

namespace orbilane::chart {

inline constexpr Rgb WHITE = 0xFFFFFF;
inline constexpr Rgb GRID = 0xBAC8D8;
inline constexpr Rgb MUTED = 0x64748B;  // the border and muted text
inline constexpr Rgb TITLE_BLUE = 0x1D4ED8;
inline constexpr Rgb VIOLET = 0x7C3AED;  // the ascendant
inline constexpr Rgb PALE_VIOLET = 0xF5F3FF;
inline constexpr Rgb PILL_BLUE = 0xDBEAFE;
inline constexpr Rgb PANEL = 0xF8FAFC;
inline constexpr Rgb LIGHT_BORDER = 0xCBD5E1;
inline constexpr Rgb DIVIDER = 0xE2E8F0;
inline constexpr Rgb DARK_TEXT = 0x0F172A;
inline constexpr Rgb SLATE_TEXT = 0x1E293B;
inline constexpr Rgb NAKSHATRA_LINE = 0x0369A1;
inline constexpr Rgb DEGREE_TEXT = 0x334155;
inline constexpr Rgb RETROGRADE_RED = 0xDC2626;
inline constexpr Rgb WHEEL_LABEL = 0x475569;
inline constexpr Rgb SOUTH_HOUSE = 0x94A3B8;
inline constexpr Rgb WHEEL_INNER = 0xEFF6FF;

// No chart text is drawn smaller than this, however crowded its box: a text
// that would need less overflows its room a little instead.
inline constexpr float MIN_TEXT_SIZE = 9.0f;

// The room a title keeps from the rounded ends of its pill, and a text from
// the edges of a panel.
inline constexpr float PILL_PADDING = 9.0f;
inline constexpr float PANEL_PADDING = 12.0f;

// The rectangle's outline, which every style draws once.
void outline(Painter& painter, BoxF rect);

// The ascendant's row (the first row when no row is flagged), and its sign:
// 0 when no row is flagged.
const GrahaRow& ascendant_row(const GrahaTable& table);
unsigned ascendant_sign(const GrahaTable& table);

// The point at fractions (fx, fy) of the rectangle's width and height from
// its top-left corner.
PointF point_at(BoxF rect, float fx, float fy);
// The box of fractions (fw, fh) of the rectangle's size centred at (fx, fy).
BoxF box_at(BoxF rect, float fx, float fy, float fw, float fh);
// The box of `width` x `height` centred at `centre`.
BoxF box_around(PointF centre, float width, float height);

// `size`, or the smaller size at which `text` is `room` points wide when it
// would be wider: a long city name or sign name shrinks rather than running
// over the edge of its box.
float fitted_size(Painter& painter, std::string_view text, float size, float room);
// A text at the fitted size.
void fitted_text(Painter& painter, PointF at, TextAnchor anchor, std::string_view text, float size,
                 Rgb colour, float room);

// The bodies in `sign`, in table order, on a grid in `box`, their sizes
// times `scale`.
void draw_bodies(Painter& painter, const GrahaTable& table, unsigned sign, BoxF box, float scale);

void draw_south(Painter& painter, BoxF rect, const ChartInputs& inputs);
void draw_north(Painter& painter, BoxF rect, const ChartInputs& inputs);
void draw_east(Painter& painter, BoxF rect, const ChartInputs& inputs);
void draw_wheel(Painter& painter, BoxF rect, const ChartInputs& inputs);

}  // namespace orbilane::chart
