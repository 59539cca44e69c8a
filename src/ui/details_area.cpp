/*
 * Draws the details area: a row of tabs and chart style buttons, a separator, and the body of the
 * chosen tab. The buttons write details_mode and chart_style into AppState, and the body is chosen
 * after the row is drawn, so a click changes it within the same frame. Button widths are worked
 * out anew each frame from the room available. The Day Hora body is laid out here from the values
 * in selected_panchang, while the other two tabs pass the result of graha_table_of to views of
 * their own.
 */
#include "ui/details_area.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "hora/planet.h"
#include "ui/day_chart_view.h"
#include "ui/planet_table.h"
#include "ui/view_style.h"

namespace orbilane::ui {
namespace {

// `fill` also serves as the hovered colour, so hovering changes nothing; `stroke` is both the
// border and the fill while pressed.
struct ButtonLook {
  Rgb text;
  Rgb fill;
  Rgb stroke;
  // The same in both schemes: white on solid blue reads on either.
  bool fixed = false;
};
constexpr ButtonLook ACTIVE_TAB{0x0047B3, 0xEDF5FF, 0x93C5FD};
constexpr ButtonLook INACTIVE_TAB{0x475569, 0xF8FAFC, 0xE2E8F0};
constexpr ButtonLook CURRENT_CHART{0xFFFFFF, 0x2563EB, 0x1D4ED8, true};

// Returns true in the frame of the click. `min_size` is a floor: a label that needs more, padding
// included, widens the button. The label is also the ImGui ID, so buttons drawn in the same ID
// scope need different labels.
bool look_button(std::string_view label, const ButtonLook& look, float size, ImVec2 min_size) {
  const ScopedFont font(Face::bold, size);
  const auto packed = [&look](Rgb rgb) { return look.fixed ? fixed_colour(rgb) : colour(rgb); };
  ImGui::PushStyleColor(ImGuiCol_Text, packed(look.text));
  ImGui::PushStyleColor(ImGuiCol_Button, packed(look.fill));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, packed(look.fill));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, packed(look.stroke));
  ImGui::PushStyleColor(ImGuiCol_Border, packed(look.stroke));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 6.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
  const ImVec2 text = text_extent(label, Face::bold, size);
  const ImVec2 padding = ImGui::GetStyle().FramePadding;
  const ImVec2 button(std::max(min_size.x, text.x + 2.0f * padding.x),
                      std::max(min_size.y, text.y + 2.0f * padding.y));
  const bool clicked = ImGui::Button(std::string(label).c_str(), button);
  // These counts must match the pushes above, or the style leaks into whatever is drawn next.
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(5);
  return clicked;
}

struct Tab {
  std::string_view label;
  DetailsMode mode;
};
// The order here is the order on screen. The row's sums use the array's size, so another tab takes
// its share of the width without further changes.
constexpr std::array<Tab, 3> TABS{{{"Day Hora", DetailsMode::day_hora},
                                   {"Day Chart", DetailsMode::day_chart},
                                   {"Positions", DetailsMode::positions}}};

struct ChartButton {
  std::string_view label;
  ChartStyle style;
};
// Left to right; laid out from the right edge with "West" last.
constexpr std::array<ChartButton, 4> CHART_BUTTONS{{{"North", ChartStyle::north},
                                                    {"South", ChartStyle::south},
                                                    {"East", ChartStyle::east},
                                                    {"West", ChartStyle::wheel}}};

constexpr float TAB_SIZE = 13.5f;
// This and CHART_BUTTON_WIDTH are the widths in a roomy window and the upper limits in
// fit_tab_row.
constexpr float TAB_WIDTH = 108.0f;
constexpr float TAB_SPACING = 6.0f;
constexpr float CHART_BUTTON_SIZE = 12.0f;
constexpr float CHART_BUTTON_WIDTH = 58.0f;
constexpr float CHART_BUTTON_SPACING = 5.0f;

// The width of the widest label among `buttons` on a button face.
template <typename Buttons>
float widest_face(const Buttons& buttons, float size) {
  float widest = 0.0f;
  for (const auto& button : buttons) {
    widest = std::max(widest, text_extent(button.label, Face::bold, size).x);
  }
  // The padding is the same that look_button adds, so a button given this width is not widened
  // again and the row's sums hold.
  return widest + 2.0f * ImGui::GetStyle().FramePadding.x;
}

// The buttons' widths in a row of `room`: their own in a wide window; in a
// narrower one the tabs give way first and then the chart buttons, each
// down to its widest label; when even that is too wide the chart buttons
// go to a line of their own.
struct TabRowLayout {
  float tab_width;
  float chart_width;
  bool chart_line_of_its_own;
};

// At full width the tabs take 3 * 108 + 2 * 6 = 336 and the chart buttons 4 * 58 + 3 * 5 = 247.
// With item spacing 8 and a room of 558, each tab gets (558 - 8 - 247 - 12) / 3 = 97 and the chart
// buttons keep 58. With a room of 500 and tab labels that need 80, the tabs stop at 80 and each
// chart button gets (500 - 8 - 252 - 15) / 4 = 56.25.
TabRowLayout fit_tab_row(float room) {
  const float between = ImGui::GetStyle().ItemSpacing.x;
  const auto tabs = [](float width) {
    return TABS.size() * width + (TABS.size() - 1) * TAB_SPACING;
  };
  const auto charts = [](float width) {
    return CHART_BUTTONS.size() * width + (CHART_BUTTONS.size() - 1) * CHART_BUTTON_SPACING;
  };
  // std::clamp needs its lower bound not to exceed the upper one, so the least width is capped in
  // case a label is wider than the usual button.
  const float least_tab = std::min(TAB_WIDTH, widest_face(TABS, TAB_SIZE));
  const float least_chart =
      std::min(CHART_BUTTON_WIDTH, widest_face(CHART_BUTTONS, CHART_BUTTON_SIZE));
  TabRowLayout layout{};
  // Assumes chart buttons of full width, which is what makes the tabs shrink first.
  const float tab_room =
      room - between - charts(CHART_BUTTON_WIDTH) - (TABS.size() - 1) * TAB_SPACING;
  layout.tab_width = std::clamp(tab_room / TABS.size(), least_tab, TAB_WIDTH);
  const float chart_room =
      room - between - tabs(layout.tab_width) - (CHART_BUTTONS.size() - 1) * CHART_BUTTON_SPACING;
  layout.chart_width =
      std::clamp(chart_room / CHART_BUTTONS.size(), least_chart, CHART_BUTTON_WIDTH);
  layout.chart_line_of_its_own =
      tabs(layout.tab_width) + between + charts(layout.chart_width) > room;
  // On a separate line the group no longer shares the room with the tabs, so it returns to full
  // width.
  if (layout.chart_line_of_its_own) layout.chart_width = CHART_BUTTON_WIDTH;
  return layout;
}

void tab_row(AppState& state) {
  const float room = available_width();
  // Taken before the tabs move the cursor; the chart buttons are aligned to this edge.
  const float right = ImGui::GetCursorScreenPos().x + room;
  const TabRowLayout layout = fit_tab_row(room);
  // Must come after fit_tab_row, which reads the unmodified horizontal spacing as the gap between
  // the two groups.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing,
                      ImVec2(TAB_SPACING, ImGui::GetStyle().ItemSpacing.y));
  for (std::size_t i = 0; i < TABS.size(); ++i) {
    const Tab& tab = TABS[i];
    // Chosen before the click is known, so a newly clicked tab gets its active look in the next
    // frame, although the body below changes at once.
    const ButtonLook& look = state.details_mode == tab.mode ? ACTIVE_TAB : INACTIVE_TAB;
    if (i > 0) ImGui::SameLine();
    if (look_button(tab.label, look, TAB_SIZE, ImVec2(layout.tab_width, 28.0f))) {
      state.details_mode = tab.mode;
    }
  }
  ImGui::PopStyleVar();

  constexpr float spacing = CHART_BUTTON_SPACING;
  const float width = layout.chart_width;
  const float group = CHART_BUTTONS.size() * width + (CHART_BUTTONS.size() - 1) * spacing;
  if (layout.chart_line_of_its_own) {
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    // In a room narrower than the group, the buttons start at the left edge and run over on the
    // right, not the left.
    ImGui::SetCursorScreenPos(ImVec2(std::max(cursor.x, right - group), cursor.y));
  } else {
    same_line_right_aligned(group);
    // Centres the 26 point chart buttons beside the 28 point tabs: (28 - 26) / 2 = 1.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 1.0f);
  }
  for (std::size_t i = 0; i < CHART_BUTTONS.size(); ++i) {
    const ChartButton& button = CHART_BUTTONS[i];
    const bool current = state.chart_style == button.style;
    // The chosen style stays marked on every tab, but has the solid blue look only while the chart
    // itself is showing.
    const ButtonLook& look = !current                                       ? INACTIVE_TAB
                             : state.details_mode == DetailsMode::day_chart ? CURRENT_CHART
                                                                            : ACTIVE_TAB;
    if (i > 0) ImGui::SameLine(0.0f, spacing);
    if (look_button(button.label, look, CHART_BUTTON_SIZE, ImVec2(width, 26.0f))) {
      state.chart_style = button.style;
      // Choosing a style also opens the chart, even when that style was already the current one.
      state.details_mode = DetailsMode::day_chart;
    }
  }
}

void sunrise_icon() {
  const ImVec2 o = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(16.0f, 16.0f));
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 c(o.x + 8.0f, o.y + 8.0f);
  list->AddCircleFilled(c, 4.5f, colour(0xFBBF24));
  // Eight rays, 45 degrees apart, leave a gap of 1 point around the disc: they start at radius 5.5
  // and the disc ends at 4.5.
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 4.0f;
    list->AddLine(ImVec2(c.x + 5.5f * std::cos(a), c.y + 5.5f * std::sin(a)),
                  ImVec2(c.x + 7.5f * std::cos(a), c.y + 7.5f * std::sin(a)), colour(0xF59E0B),
                  1.3f);
  }
}

void moonrise_icon() {
  const ImVec2 o = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(16.0f, 16.0f));
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 c(o.x + 8.0f, o.y + 8.0f);
  list->AddCircleFilled(c, 6.0f, colour(0xFACC15));
  // Covers the upper right of the yellow disc to leave a crescent, which works only where the
  // background has this same colour.
  list->AddCircleFilled(ImVec2(c.x + 2.5f, c.y - 2.0f), 5.0f, colour(0xFFFFFF));
}

constexpr Rgb DEFAULT_TEXT = 0x111827;
constexpr Rgb TITHI = 0xD7191C;
constexpr Rgb RAHU = 0x731919;
constexpr Rgb SECONDARY = 0x374151;
constexpr Rgb NAKSHATRA = 0x0066CC;
constexpr Rgb AUSPICIOUS = 0x0C782D;

void line(const std::string& text, Rgb rgb = DEFAULT_TEXT, Face face = Face::bold) {
  styled_text(text, {face, 13.0f, rgb});
}

// The icon must reserve its own space, as both icons do with a Dummy, for SameLine to put the text
// beside it. The group makes the pair one item for the layout.
void icon_row(void (*icon)(), const std::string& text) {
  ImGui::BeginGroup();
  icon();
  ImGui::SameLine(0.0f, 5.0f);
  line(text);
  ImGui::EndGroup();
}

// Two equal columns with one item spacing between them: a width of 608 with spacing 8 gives
// columns of 300, the second starting at 308.
void panchang_block(const PanchangDay& p, float width) {
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float column = (width - spacing) * 0.5f;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(spacing, 7.5f));

  // As a group the whole left column is one item, so the SameLine after it returns to the top of
  // the block and not to the last text line.
  ImGui::BeginGroup();
  icon_row(sunrise_icon, fmt::format("Sunrise: {} to: {}", p.sunrise, p.sunset));
  line(fmt::format("Thithi: {} ({}) till {}", p.tithi, planet_glyph(p.tithi_lord), p.tithi_end),
       TITHI);
  line(fmt::format("Yoga: {} till {}", p.yoga, p.yoga_end));
  line(fmt::format("Karana: {} till {}", p.karana, p.karana_end));
  line(fmt::format("Rahu Kalam: {}", p.rahu_kalam), RAHU);
  line(fmt::format("Dur Muhurtam: {}", p.dur_muhurtam), SECONDARY, Face::regular);
  line(fmt::format("Karana 2: {} till {}", p.karana2, p.karana2_end));
  line(fmt::format("Varjyam: {}", p.varjyam), SECONDARY, Face::regular);
  ImGui::EndGroup();

  // The offset counts from the left edge of the window or enclosing group, so long text on the
  // left does not push the right column along.
  ImGui::SameLine(column + spacing);
  ImGui::BeginGroup();
  icon_row(moonrise_icon, fmt::format("Moonrise: {} to: {}", p.moonrise, p.moonset));
  line(fmt::format("Star: {} ({}) till {}", p.nakshatra, planet_glyph(p.nakshatra_lord),
                   p.nakshatra_end),
       NAKSHATRA);
  line(fmt::format("Sunsign: {}", p.sun_sign));
  line(fmt::format("Moonsign: {}", p.moon_sign));
  line(fmt::format("Yamaganda: {}", p.yamaganda), SECONDARY, Face::regular);
  line(fmt::format("Gulikai Kalam: {}", p.gulikai_kalam), SECONDARY, Face::regular);
  line(fmt::format("Abhijit: {}", p.abhijit), AUSPICIOUS);
  {
    // The inner block ends the frame before EndGroup closes the column, which keeps ImGui's begin
    // and end calls nested.
    const ScopedFrame frame({6.0f, 4.0f, 4.0f, 0xE6F4EA, false, 0, column});
    line(fmt::format("Brahma Muhurth: {}", p.brahma_muhurta), AUSPICIOUS);
  }
  ImGui::EndGroup();
  ImGui::PopStyleVar();
}

}  // namespace

void draw_details_area(AppState& state) {
  const float width = available_width();
  tab_row(state);
  spaced_separator_line(4.0f, 0xF1F5F9, 6.0f);
  // graha_table_of is called only for the tabs that show its table.
  switch (state.details_mode) {
    case DetailsMode::day_hora:
      panchang_block(state.selected_panchang, width);
      break;
    case DetailsMode::day_chart:
      draw_day_chart(state, graha_table_of(state));
      break;
    case DetailsMode::positions:
      draw_planet_table(graha_table_of(state));
      break;
  }
}

}  // namespace orbilane::ui
