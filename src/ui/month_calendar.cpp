#include "ui/month_calendar.h"

#include <algorithm>
#include <array>
#include <string>

#include "ui/view_style.h"

namespace orbilane::ui {
namespace {

constexpr unsigned DAYS_PER_ROW = 7;
constexpr float CALENDAR_DRAG_WIDTH = 64.0f;

// A labelled drag value over [low, high]; true when it changed `value`.
template <typename Int>
bool drag_value(const char* label, const char* id, Int& value, int low, int high) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(label);
  ImGui::SameLine();
  int dragged = static_cast<int>(value);
  ImGui::SetNextItemWidth(CALENDAR_DRAG_WIDTH);
  // Typed input (Ctrl+click) is clamped as well as dragging.
  if (!ImGui::DragInt(id, &dragged, 1.0f, low, high, "%d", ImGuiSliderFlags_AlwaysClamp)) {
    return false;
  }
  value = static_cast<Int>(dragged);
  return true;
}

void month_row(AppState& state) {
  drag_value("Year:", "##calendar_year", state.calendar_year, CALENDAR_FIRST_YEAR,
             CALENDAR_LAST_YEAR);
  ImGui::SameLine();
  drag_value("Month:", "##calendar_month", state.calendar_month, 1, 12);
  ImGui::SameLine();
  if (ImGui::Button("Close")) state.calendar_open = false;
}

// A day's button, in the selected look when it is the selected date: the
// strong selection colour, since ImGui's light Header colour is all but the
// plain button's.
bool day_button(unsigned day, bool selected, float width) {
  if (selected) {
    const ImVec4 fill = ImGui::GetStyle().Colors[ImGuiCol_HeaderActive];
    for (const ImGuiCol role : {ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive}) {
      ImGui::PushStyleColor(role, fill);
    }
    ImGui::PushStyleColor(ImGuiCol_Text, colour(0xFFFFFF));
  }
  const bool clicked = ImGui::Button(std::to_string(day).c_str(), ImVec2(width, 0.0f));
  if (selected) ImGui::PopStyleColor(4);
  return clicked;
}

// The weeks run Sunday to Saturday, as wall calendars in the program's
// English texts do.
constexpr std::array<const char*, DAYS_PER_ROW> WEEKDAY_HEADINGS{"Sun", "Mon", "Tue", "Wed",
                                                                 "Thu", "Fri", "Sat"};

// The column of a date's weekday: Sunday 0 ... Saturday 6 (weekday_index
// counts from Monday).
unsigned weekday_column(CivilDate date) {
  return static_cast<unsigned>(weekday_index(date) + 1) % DAYS_PER_ROW;
}

void weekday_headings(float column_width) {
  for (unsigned column = 0; column < DAYS_PER_ROW; ++column) {
    if (column != 0) ImGui::SameLine();
    const char* heading = WEEKDAY_HEADINGS[column];
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 extent = ImGui::CalcTextSize(heading);
    ImGui::Dummy(ImVec2(column_width, extent.y));
    ImGui::GetWindowDrawList()->AddText(
        ImVec2(origin.x + (column_width - extent.x) * 0.5f, origin.y),
        ImGui::GetColorU32(ImGuiCol_Text), heading);
  }
}

// A heading row of weekdays, then the days in their weekday's column: day 1
// after as many empty cells as weekdays before it; every column as wide as
// the widest label, so that the days stand under their headings.
void day_grid(AppState& state) {
  ImGui::PushID("calendar_grid");
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4.0f, 4.0f));
  const float padding = 2.0f * ImGui::GetStyle().FramePadding.x;
  const float width = std::max(ImGui::CalcTextSize("31").x, ImGui::CalcTextSize("Wed").x) + padding;
  weekday_headings(width);
  const std::int32_t year = state.calendar_year;
  const auto month = static_cast<std::uint8_t>(state.calendar_month);
  const unsigned days = days_in_month(year, month);
  const unsigned lead = weekday_column({year, month, 1});
  for (unsigned cell = 0; cell < lead; ++cell) {
    if (cell != 0) ImGui::SameLine();
    ImGui::Dummy(ImVec2(width, ImGui::GetFrameHeight()));
  }
  for (unsigned day = 1; day <= days; ++day) {
    if ((lead + day - 1) % DAYS_PER_ROW != 0) ImGui::SameLine();
    const CivilDate date{year, month, static_cast<std::uint8_t>(day)};
    if (day_button(day, date == state.selected_date, width) && is_valid_date(date)) {
      select_date(state, date);
      state.calendar_open = false;
    }
  }
  ImGui::PopStyleVar();
  ImGui::PopID();
}

}  // namespace

void draw_month_calendar(AppState& state) {
  month_row(state);
  day_grid(state);
}

}  // namespace orbilane::ui
