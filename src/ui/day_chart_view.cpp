/*
 * Sizes the chart to the room left at the cursor, reserves that size with a Dummy because painting
 * into a draw list does not advance ImGui's layout, then paints the chart.
 */
#include "ui/day_chart_view.h"

#include "chart/chart_view.h"
#include "ui/imgui_painter.h"
#include "ui/view_style.h"

namespace orbilane::ui {

void draw_day_chart(const AppState& state, const GrahaTable& table) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const BoxF rect = chart_rect({origin.x, origin.y}, available_width(), available_height());
  ImGui::Dummy(ImVec2(rect.width(), rect.height()));
  ImGuiPainter painter(ImGui::GetWindowDrawList());
  draw_chart(
      painter, rect,
      {state.chart_style, table, state.selected_panchang, city_of(state.settings.location_name)});
}

}  // namespace orbilane::ui
