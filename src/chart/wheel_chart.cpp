// The wheel: three rings about the centre and twelve sectors, the
// ascendant's sign starting at the left horizontal and the others following
// clockwise on screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "chart/chart_parts.h"

namespace orbilane::chart {
namespace {

// By sign.
constexpr std::array<std::string_view, 12> LABELS{"1 Mesha", "2 Vrish",  "3 Mith",   "4 Karka",
                                                  "5 Simha", "6 Kanya",  "7 Tula",   "8 Vrisc",
                                                  "9 Dhanu", "10 Makar", "11 Kumbh", "12 Meena"};

// The point at `radius` and `angle_deg`, counter-clockwise from the positive
// x axis, with screen y pointing down.
PointF polar(PointF centre, float radius, float angle_deg) {
  const float a = angle_deg * std::numbers::pi_v<float> / 180.0f;
  return {centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
}

void rings(Painter& painter, PointF c, float radius) {
  painter.circle_filled(c, radius, PANEL);
  painter.circle_outline(c, radius, MUTED, 2.0f);
  painter.circle_filled(c, 0.8f * radius, WHITE);
  painter.circle_outline(c, 0.8f * radius, GRID, 1.3f);
  painter.circle_filled(c, 0.34f * radius, WHEEL_INNER);
  painter.circle_outline(c, 0.34f * radius, MUTED, 1.4f);
}

// A line of the centre, `dy` below the centre, kept within the inner circle:
// as wide at most as the circle's chord at the line's edge farther from the
// centre.
void centre_text(Painter& painter, PointF c, float inner_radius, float dy, std::string_view text,
                 float size, Rgb colour) {
  const float reach = std::fabs(dy) + size * 0.5f;
  const float chord = 2.0f * std::sqrt(std::max(inner_radius * inner_radius - reach * reach, 0.0f));
  fitted_text(painter, {c.x, c.y + dy}, CENTRED, text, size, colour, chord - 2.0f * PANEL_PADDING);
}

}  // namespace

void draw_wheel(Painter& painter, BoxF r, const ChartInputs& inputs) {
  outline(painter, r);
  const PointF c = r.centre();
  const float radius = std::max(0.46f * std::min(r.width(), r.height()), 180.0f);
  rings(painter, c, radius);
  const unsigned ascendant = ascendant_sign(inputs.table);
  // The bodies sit halfway between the inner and the middle ring.
  const float body_radius = (0.8f + 0.34f) * radius * 0.52f;
  // 74 x 56 suits the smallest wheel; a larger one gives its sectors' bodies
  // room in proportion (a crowded sector's texts stay at a readable size).
  const PointF body_box{std::max(74.0f, 0.3f * radius), std::max(56.0f, 0.23f * radius)};
  for (unsigned m = 0; m < 12; ++m) {
    const unsigned sign = (ascendant + m) % 12;
    const float a = 180.0f - 30.0f * static_cast<float>(m);
    painter.line(polar(c, 0.34f * radius, a), polar(c, radius, a), GRID, 1.1f);
    painter.text(polar(c, 0.9f * radius, a - 15.0f), CENTRED, LABELS[sign], 11.0f,
                 m == 0 ? VIOLET : WHEEL_LABEL);
    draw_bodies(painter, inputs.table, sign,
                box_around(polar(c, body_radius, a - 15.0f), body_box.x, body_box.y), 0.78f);
  }
  centre_text(painter, c, 0.34f * radius, -16.0f, inputs.city, 17.0f, DARK_TEXT);
  centre_text(painter, c, 0.34f * radius, 4.0f, "Wheel Chart", 14.0f, TITLE_BLUE);
  centre_text(painter, c, 0.34f * radius, 22.0f, inputs.table.header_label, 10.0f, MUTED);
}

}  // namespace orbilane::chart
