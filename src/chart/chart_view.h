// The chart of the day's sidereal positions in one of four styles, laid out
// in a rectangle on any painter.
#pragma once

#include <string_view>

#include "chart/chart_style.h"
#include "icon/painter.h"
#include "panchang/graha_table.h"
#include "panchang/panchang_day.h"

namespace orbilane {

struct ChartInputs {
  ChartStyle style = ChartStyle::south;
  const GrahaTable& table;
  const PanchangDay& panchang;
  std::string_view city;
};

// The chart's rectangle with its top-left corner at `origin`, from the room
// left there: at least 520 points wide, and 10 points short of the room's
// height within 480 to 680 points.
BoxF chart_rect(PointF origin, float available_width, float available_height);

// The rectangle's size in the details window at its default size of 760 x
// 740 points, which the command line draws at too.
inline constexpr float DEFAULT_CHART_WIDTH = 712.0f;
inline constexpr float DEFAULT_CHART_HEIGHT = 616.0f;

// The location name up to its first comma, without the white space around
// it: "Chennai, India" is Chennai.
std::string_view city_of(std::string_view location_name);

void draw_chart(Painter& painter, BoxF rect, const ChartInputs& inputs);

}  // namespace orbilane
