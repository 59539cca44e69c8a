/*
 * Draws the selected day's horas as a scrolling two-column list, in which a click on a row's text
 * folds its sub-horas out or in. draw_schedule works out the column boundary once and hands it to
 * the header and to every row, so that their vertical rules line up. What outlasts a frame is kept
 * in AppState: the unfolded rows, the pending scroll and the checkbox's setting. A day that could
 * not be worked out shows its error message in place of the list.
 */
#include "ui/schedule_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "app/settings_actions.h"
#include "hora/clock_text.h"
#include "ui/planet_style.h"
#include "ui/view_style.h"

namespace orbilane::ui {
namespace {

constexpr Rgb HEADING = 0x1F2937;
constexpr Rgb HEADER_LABEL = 0x172B63;
constexpr Rgb HEADER_RULE = 0xCBD5E1;
constexpr Rgb ROW_RULE = 0xEBF0F6;
constexpr Rgb MARKED_FILL = 0xEDF5FF;
constexpr Rgb ODD_FILL = 0xF5F6F8;
constexpr Rgb EVEN_FILL = 0xFFFFFF;
constexpr Rgb MARKED_TEXT = 0x0047B3;
constexpr Rgb TIME_TEXT = 0x111827;
constexpr Rgb HORA_ACTIVE = 0x10893E;
constexpr Rgb SUB_HORA_ACTIVE = 0x0066EE;
constexpr float ROW_MIN_HEIGHT = 38.0f;
// Together with ROW_MIN_HEIGHT this keeps the list at least 3 x 38 = 114 high.
constexpr float LEAST_VISIBLE_ROWS = 3.0f;

// Bundles what every time range in the list needs. It refers to the day without copying it, so it
// must not outlive the day.
struct TimeText {
  const HoraDay& day;
  bool clock_24h;
  bool with_zone;

  std::string range(UtcDateTime start, UtcDateTime end) const {
    return format_clock_time(start, day.zone, clock_24h, with_zone) + " - " +
           format_clock_time(end, day.zone, clock_24h, with_zone);
  }
};

void heading(AppState& state) {
  styled_text("Hora & Sub-Hora Schedule", {Face::bold, 15.0f, HEADING});
  const char* label = "Display all sub lords times";
  const ScopedFont font(Face::bold, 13.0f);
  // The checkbox's width, worked out before it is drawn: a square as high as a frame, the inner
  // spacing, then the label. This has to follow the font's push, since the frame height and the
  // label's width both depend on the current font.
  const float box = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x;
  same_line_right_aligned(box + ImGui::CalcTextSize(label).x);
  ImGui::PushStyleColor(ImGuiCol_Text, colour(HEADING));
  // The box keeps an outline of its own: on the white frame a borderless
  // box would vanish in the light theme.
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
  // The checkbox writes straight into the settings, so the new value is already in place when they
  // are saved.
  if (ImGui::Checkbox(label, &state.settings.display_all_sub_lord_times)) {
    save_current_settings(state);
    update_ticker(state, now_of(state), true);
  }
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
}

void column_header(float c) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float width = available_width();
  constexpr float height = 28.0f;
  ImGui::Dummy(ImVec2(width, height));
  ImDrawList* list = ImGui::GetWindowDrawList();
  const float middle = origin.y + height * 0.5f;
  const TextStyle label{Face::bold, 13.5f, HEADER_LABEL};
  paint_text_left_centre(list, ImVec2(origin.x + 18.0f, middle), "Time Range", label);
  list->AddLine(ImVec2(origin.x + c, origin.y + 3.0f),
                ImVec2(origin.x + c, origin.y + height - 3.0f), colour(HEADER_RULE), 1.0f);
  paint_text_left_centre(list, ImVec2(origin.x + c + 14.0f, middle), "Planet Hora Lord", label);
  // Half a pixel up from the bottom edge, so that the one-pixel rule lies inside the header's last
  // row of pixels.
  list->AddLine(ImVec2(origin.x, origin.y + height - 0.5f),
                ImVec2(origin.x + width, origin.y + height - 0.5f), colour(HEADER_RULE), 1.0f);
}

// A 14 x 14 arrow pointing right.
void arrow_icon(Rgb rgb) {
  const ImVec2 o = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(14.0f, 14.0f));
  ImDrawList* list = ImGui::GetWindowDrawList();
  const float left = o.x;
  const float right = o.x + 14.0f;
  const float middle = o.y + 7.0f;
  list->AddLine(ImVec2(left + 2.0f, middle), ImVec2(right - 2.0f, middle), colour(rgb), 1.8f);
  list->AddLine(ImVec2(right - 6.0f, middle - 3.5f), ImVec2(right - 2.0f, middle), colour(rgb),
                1.8f);
  list->AddLine(ImVec2(right - 6.0f, middle + 3.5f), ImVec2(right - 2.0f, middle), colour(rgb),
                1.8f);
}

void sub_hora_box(const Hora& hora, const TimeText& times, float lord_cell_width,
                  std::optional<std::uint32_t> marked_sub_hora) {
  gap(24.0f);
  // The 28 covers the gap of 24 before the box and leaves 4 over on the right: a lord cell 400
  // wide gives a box of 372.
  const float width = std::max(lord_cell_width - 28.0f, 180.0f);
  const ScopedFrame frame({14.0f, 10.0f, 6.0f, 0xF3F6FA, false, 0, width});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6.0f, 7.0f));
  styled_text("Sub-Hora Details for " + std::string(planet_short_name(hora.lord)) + " Hora",
              {Face::bold, 12.5f, 0x0047B3});
  for (std::uint32_t k = 0; k < hora.sub_horas.size(); ++k) {
    const SubHora& sub_hora = hora.sub_horas[k];
    // An empty optional equals no index, so without a marked sub-hora no line is highlighted.
    const bool marked = marked_sub_hora == k;
    const TextStyle style =
        marked ? TextStyle{Face::bold, 12.5f, 0x0052CC} : TextStyle{Face::regular, 12.5f, 0x374151};
    const std::string range = times.range(sub_hora.start, sub_hora.end);
    const std::string lord = "Sub-Lord: " + std::string(planet_name(sub_hora.lord));
    styled_text(range, style);
    ImGui::SameLine();
    arrow_icon(style.colour);
    // In a narrow window (or with zone names after the times) the lord and
    // the mark go under the arrow rather than past the box's edge.
    const float rest = 6.0f + text_extent(lord, style.face, style.size).x +
                       (marked ? 4.0f + active_badge_width() : 0.0f);
    // The arrow is the last item, so its right edge is where the line has got to. The cursor has
    // already moved on to the start of the next line, which makes cursor plus available width the
    // box's inner right edge. With the arrow ending at 300, a rest of 170 and an edge at 460, 470
    // is too far and the lord goes below.
    if (ImGui::GetItemRectMax().x + rest > ImGui::GetCursorScreenPos().x + available_width()) {
      // The range's width plus the item spacing of 6 is where the arrow began.
      gap(text_extent(range, style.face, style.size).x + 6.0f);
    } else {
      ImGui::SameLine();
    }
    styled_text(lord, style);
    if (marked) {
      ImGui::SameLine(0.0f, 4.0f);
      active_badge(SUB_HORA_ACTIVE);
    }
  }
  ImGui::PopStyleVar();
}

// Returns whether the row's text was clicked.
bool hora_row(const Hora& hora, const TimeText& times, float c, float row_width, bool marked,
              bool unfolded, std::optional<std::uint32_t> marked_sub_hora) {
  // The mark wins over the stripes; other rows alternate by the parity of the hora's index.
  const Rgb fill = marked ? MARKED_FILL : hora.index % 2 == 1 ? ODD_FILL : EVEN_FILL;
  bool clicked = false;
  const ImVec2 row_origin = ImGui::GetCursorScreenPos();
  {
    // The frame lasts only for this inner block, so it is closed before the row's rectangle is
    // read and the rules are painted.
    const ScopedFrame frame({0.0f, 0.0f, 0.0f, fill, false, 0, row_width});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));

    ImGui::BeginGroup();  // time cell
    // Makes the time cell at least c wide, so that the lord cell, which follows without spacing,
    // starts at the column rule.
    ImGui::Dummy(ImVec2(c, 10.0f));
    gap(32.0f);
    clicked |= styled_text(times.range(hora.start, hora.end),
                           {Face::bold, 13.5f, marked ? MARKED_TEXT : TIME_TEXT});
    ImGui::Dummy(ImVec2(c, 8.0f));
    ImGui::EndGroup();
    // Read straight after EndGroup, while the whole group still counts as the last item.
    const float time_height = ImGui::GetItemRectSize().y;

    ImGui::SameLine(0.0f, 0.0f);
    // A row 700 wide with c at 325 leaves 700 - 325 - 18 = 357; the cell never goes below 200.
    const float lord_width = std::max(row_width - c - 18.0f, 200.0f);
    ImGui::BeginGroup();  // lord cell
    ImGui::Dummy(ImVec2(lord_width, 7.0f));
    gap(24.0f);
    lord_badge(hora.lord, 26.0f, 20.5f);
    ImGui::SameLine(0.0f, 10.0f);
    const Rgb name_colour = marked ? MARKED_TEXT : planet_rgb(hora.lord);
    // Centres the name on the badge, whose half height is 13: a text 14 high moves down by 13 - 7
    // = 6.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 13.0f -
                         text_extent("H", Face::bold, 14.0f).y * 0.5f);
    // The |= calls styled_text whatever `clicked` holds. A short-circuiting || would leave the
    // name undrawn in the frame in which the time was clicked.
    clicked |= styled_text(std::string(planet_short_name(hora.lord)) + " Hora",
                           {Face::bold, 14.0f, name_colour});
    if (marked) {
      ImGui::SameLine(0.0f, 54.0f);
      active_badge(HORA_ACTIVE);
    }
    if (unfolded) {
      ImGui::Dummy(ImVec2(0.0f, 8.0f));
      // Only the marked hora passes the sub-hora's index on; otherwise the line at the same
      // position would light up in every unfolded row.
      sub_hora_box(hora, times, lord_width, marked ? marked_sub_hora : std::nullopt);
    }
    ImGui::Dummy(ImVec2(0.0f, unfolded ? 8.0f : 7.0f));
    ImGui::EndGroup();
    const float lord_height = ImGui::GetItemRectSize().y;
    const float height = std::max({time_height, lord_height, ROW_MIN_HEIGHT});
    // Goes back to the row's corner and lays one item over both cells, so that the row takes its
    // full width and the height of its taller cell.
    ImGui::SetCursorScreenPos(row_origin);
    ImGui::Dummy(ImVec2(row_width, height));
    ImGui::PopStyleVar();
  }
  const ImVec2 row_max = ImGui::GetItemRectMax();
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddLine(ImVec2(row_origin.x + c, row_origin.y), ImVec2(row_origin.x + c, row_max.y),
                colour(ROW_RULE), 1.0f);
  list->AddLine(ImVec2(row_origin.x, row_max.y - 0.5f), ImVec2(row_max.x, row_max.y - 0.5f),
                colour(ROW_RULE), 1.0f);
  return clicked;
}

}  // namespace

void draw_schedule(AppState& state) {
  // Measured outside the scrolling child, so a scroll bar that narrows the rows does not shift the
  // column away from the header's.
  const float c = std::floor(0.465f * available_width());
  heading(state);
  spaced_separator_line(6.0f, 0xF1F5F9, 4.0f);
  const HoraDay* day = std::get_if<HoraDay>(&state.selected_day);
  if (!day) {
    styled_text(std::get<PolarDayError>(state.selected_day).message(),
                {Face::regular, 13.0f, 0xFF0000});
    return;
  }
  const TimeText times{*day, clock_24h_of(state.settings.clock_format),
                       offset_changes_within(*day)};
  column_header(c);
  // Each draw of the list uses up one of the requested frames: at 2, this draw and the next scroll
  // to the marked row, and after that the user's own scrolling stands. The error path above
  // returns without using any.
  const bool scroll_request = state.focus_frames != 0;
  if (scroll_request) --state.focus_frames;

  const HoraPosition mark = marked_position(state, *day);
  // At least three rows in the smallest window; more wherever there is room.
  const float height = std::max(available_height(), LEAST_VISIBLE_ROWS * ROW_MIN_HEIGHT);
  ImGui::BeginChild("hora_rows", ImVec2(available_width(), height), false);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
  // Taken inside the child, so it leaves out the room of a scroll bar.
  const float row_width = ImGui::GetContentRegionAvail().x;
  for (const Hora& hora : day->horas) {
    const bool marked = hora.index == mark.hora_index;
    // Noted before the row moves the cursor on. The position counts from the top of the scrolled
    // content, which is what SetScrollY expects.
    const float row_top = ImGui::GetCursorPosY();
    if (hora_row(hora, times, c, row_width, marked, state.expanded_horas[hora.index],
                 mark.sub_hora_index)) {
      // The row has already been drawn, so the change shows from the next frame.
      state.expanded_horas[hora.index] = !state.expanded_horas[hora.index];
    }
    if (marked && scroll_request) ImGui::SetScrollY(row_top);
  }
  ImGui::PopStyleVar();
  ImGui::EndChild();
}

}  // namespace orbilane::ui
