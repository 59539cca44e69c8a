/*
 * Sizes the chart's rectangle and hands the drawing to the layout of the requested style, over a
 * white background painted first.
 */
#include "chart/chart_view.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "chart/chart_parts.h"
#include "platform/unicode_text.h"

namespace orbilane {

BoxF chart_rect(PointF origin, float available_width, float available_height) {
  const float width = std::max(available_width, 520.0f);
  // A room 600 high gives 590, but one 300 high still gives 480, so the rectangle can exceed the
  // room.
  const float height = std::clamp(available_height - 10.0f, 480.0f, 680.0f);
  return {origin.x, origin.y, origin.x + width, origin.y + height};
}

std::string_view city_of(std::string_view location_name) {
  // Without a comma, find returns npos and substr keeps the whole name.
  return trim_unicode_white_space(location_name.substr(0, location_name.find(',')));
}

void draw_chart(Painter& painter, BoxF rect, const ChartInputs& inputs) {
  using Layout = void (*)(Painter&, BoxF, const ChartInputs&);
  // By ChartStyle code.
  constexpr std::array<Layout, 4> LAYOUTS{chart::draw_south, chart::draw_north, chart::draw_east,
                                          chart::draw_wheel};
  painter.rect_filled(rect, chart::WHITE, 6.0f);
  LAYOUTS[static_cast<std::size_t>(inputs.style)](painter, rect, inputs);
}

}  // namespace orbilane
