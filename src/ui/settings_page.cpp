#include "ui/settings_page.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "alerts/alert_schedule.h"
#include "alerts/alert_text.h"
#include "app/export_actions.h"
#include "app/zone_suggestions.h"
#include "hora/planet.h"
#include "ui/view_style.h"

namespace orbilane::ui {
namespace {

// How each enumerated setting is shown, indexed by its code.
template <typename Enum>
struct ChoiceLabels;
template <>
struct ChoiceLabels<HoraSystem> {
  static constexpr std::array<const char*, 2> labels{"Proportional (12 day + 12 night)",
                                                     "Equal 60-minute horas from sunrise"};
};
template <>
struct ChoiceLabels<SubHoraOrder> {
  static constexpr std::array<const char*, 2> labels{"Weekday order from hora lord",
                                                     "Chaldean order from hora lord"};
};
template <>
struct ChoiceLabels<SunriseDefinition> {
  static constexpr std::array<const char*, 4> labels{
      "Upper limb + refraction (-0.833°)", "Disc center + refraction (-0.567°)",
      "Upper limb, no refraction (-0.267°)", "Disc center, no refraction (0.0°)"};
};
template <>
struct ChoiceLabels<DisplayMode> {
  static constexpr std::array<const char*, 3> labels{"Full", "Compact", "Minimal"};
};
template <>
struct ChoiceLabels<PlanetLabels> {
  static constexpr std::array<const char*, 2> labels{"Glyphs (♄ ☉ ☽ ♂ ☿ ♃ ♀)",
                                                     "3-letter names (Sat, Sun, Moo...)"};
};
template <>
struct ChoiceLabels<ClockFormat> {
  static constexpr std::array<const char*, 2> labels{"12-hour (no AM/PM in ticker)", "24-hour"};
};
// What the strip setting means here: the docked ticker is the panel item's
// drawn image, which every mode keeps; only the floating strip adds a window.
template <>
struct ChoiceLabels<Theme> {
  static constexpr std::array<const char*, 3> labels{"Follow system", "Light", "Dark"};
};
template <>
struct ChoiceLabels<WindowsTickerMode> {
  static constexpr std::array<const char*, 3> labels{
      "Docked in the panel", "Floating draggable strip", "Off (panel item only)"};
};

template <>
struct ChoiceLabels<Calculation> {
  static constexpr std::array<const char*, 2> labels{"Built-in formulas",
                                                     "Swiss Ephemeris (precise)"};
};

constexpr double LATITUDE_LIMIT = 89.9;
constexpr double LONGITUDE_LIMIT = 180.0;
constexpr float DEGREES_PER_POINT = 0.05f;
constexpr float DRAG_WIDTH = 96.0f;
constexpr double OFFSET_LIMIT_MINUTES = 5.0;
constexpr double OFFSET_STEPS_PER_MINUTE = 2.0;
constexpr float SCROLL_HEIGHT = 460.0f;
// Kept below the scrolling area for the confirmation line.
constexpr float MESSAGE_ROOM = 28.0f;
constexpr Rgb MESSAGE_COLOUR = 0x107C32;
constexpr Rgb FAILURE_COLOUR = 0xB91C1C;

// A drop-down box with its label to the right. Picking the item already
// chosen changes nothing.
template <typename Enum>
bool drop_down(const char* label, Enum& value) {
  const auto& labels = ChoiceLabels<Enum>::labels;
  const std::size_t current = static_cast<std::size_t>(value);
  bool changed = false;
  if (ImGui::BeginCombo(label, labels[current])) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (ImGui::Selectable(labels[i], i == current) && i != current) {
        value = static_cast<Enum>(i);
        changed = true;
      }
    }
    ImGui::EndCombo();
  }
  return changed;
}

void row_label(const char* text) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(text);
  ImGui::SameLine();
}

bool degrees_drag(const char* id, double& value, double limit) {
  const double low = -limit;
  ImGui::SetNextItemWidth(DRAG_WIDTH);
  return ImGui::DragScalar(id, ImGuiDataType_Double, &value, DEGREES_PER_POINT, &low, &limit,
                           "%.4f", ImGuiSliderFlags_AlwaysClamp);
}

// The slider moves in half-minute steps; a movement that stays within a
// step changes nothing.
bool offset_slider(double& minutes) {
  double position = minutes;
  const double low = -OFFSET_LIMIT_MINUTES;
  const double high = OFFSET_LIMIT_MINUTES;
  if (!ImGui::SliderScalar("##sunrise_offset", ImGuiDataType_Double, &position, &low, &high, "%.1f",
                           ImGuiSliderFlags_AlwaysClamp)) {
    return false;
  }
  const double stepped = std::clamp(
      std::round(position * OFFSET_STEPS_PER_MINUTE) / OFFSET_STEPS_PER_MINUTE, low, high);
  if (stepped == minutes) return false;
  minutes = stepped;
  return true;
}

void section(const char* title, bool first = false) {
  if (!first) ImGui::Separator();
  const ScopedFont font(Face::bold, BODY_FONT_SIZE);
  ImGui::TextUnformatted(title);
}

// A few names, enough to finish typing from, not a list to scroll.
constexpr std::size_t ZONE_SUGGESTIONS = 8;
constexpr Rgb WARNING_COLOUR = 0xB91C1C;

// The database's names that match the field, as small buttons that wrap; a
// click puts the name into the field.
bool zone_suggestion_buttons(AppState& state) {
  const auto suggestions = zone_suggestions(state, state.settings.timezone, ZONE_SUGGESTIONS);
  bool changed = false;
  bool first = true;
  for (const std::string& name : suggestions) {
    const float width =
        ImGui::CalcTextSize(name.c_str()).x + 2.0f * ImGui::GetStyle().FramePadding.x;
    if (!std::exchange(first, false)) {
      ImGui::SameLine();
      if (ImGui::GetContentRegionAvail().x < width) ImGui::NewLine();
    }
    if (ImGui::SmallButton(name.c_str())) {
      state.settings.timezone = name;
      changed = true;
    }
  }
  return changed;
}

bool location_section(AppState& state) {
  AppSettings& settings = state.settings;
  section("Location & Timezone", true);
  bool changed = false;
  // Typed coordinates carry a name of their own into the exports and titles.
  row_label("Location name:");
  changed |= ImGui::InputText("##location_name", &settings.location_name);
  row_label("Latitude:");
  changed |= degrees_drag("##latitude", settings.latitude, LATITUDE_LIMIT);
  ImGui::SameLine();
  row_label("Longitude:");
  changed |= degrees_drag("##longitude", settings.longitude, LONGITUDE_LIMIT);
  row_label("IANA Timezone:");
  // Every keystroke counts: a name the time-zone database lacks reads as
  // New York until the name is whole.
  changed |= ImGui::InputText("##timezone", &settings.timezone);
  changed |= zone_suggestion_buttons(state);
  if (!zone_is_known(settings)) {
    styled_text(UNKNOWN_ZONE_WARNING, {Face::regular, BODY_FONT_SIZE, WARNING_COLOUR});
  }
  return changed;
}

bool calculation_section(AppSettings& settings) {
  section("Hora & Sunrise Calculation");
  bool changed = drop_down("Hora system", settings.hora_system);
  changed |= drop_down("Sub-hora lord order", settings.sub_hora_order);
  changed |= drop_down("Sunrise definition", settings.sunrise_definition);
  row_label("Sunrise offset (min):");
  changed |= offset_slider(settings.sunrise_offset_minutes);
  changed |= drop_down("Calculation", settings.calculation);
  return changed;
}

// A check box bound to a setting.
struct CheckBox {
  const char* label;
  bool AppSettings::*setting;
};

// Settings with nothing to act on here have no row, and their keys stay in
// the file as they are: a Linux panel has no notch to shrink the ticker for
// and always shows the drawn ticker rather than a lone glyph icon, and a
// newer release is offered with its download page, never installed behind
// the user's back.
constexpr std::array<CheckBox, 2> TICKER_CHECK_BOXES{{
    {"Display all sub lords times in ticker", &AppSettings::display_all_sub_lord_times},
    {"Highlight active sub-hora [☽:9:32]", &AppSettings::highlight_active_sub_hora},
}};
// The login registration follows when the change is applied.
constexpr std::array<CheckBox, 1> STARTUP_CHECK_BOXES{{
    {"Launch at login", &AppSettings::launch_at_login},
}};
constexpr std::array<CheckBox, 2> SOUND_CHECK_BOXES{{
    {"Play sound when Hora changes", &AppSettings::play_hora_sound},
    {"Play sound when Sub-Hora changes", &AppSettings::play_sub_hora_sound},
}};

template <std::size_t N>
bool check_boxes(AppSettings& settings, const std::array<CheckBox, N>& boxes) {
  bool changed = false;
  for (const CheckBox& box : boxes) changed |= ImGui::Checkbox(box.label, &(settings.*box.setting));
  return changed;
}

bool display_section(AppSettings& settings) {
  section("Status Bar & Display");
  bool changed = drop_down("Display mode", settings.display_mode);
  changed |= drop_down("Planet labels", settings.planet_labels);
  changed |= drop_down("Clock", settings.clock_format);
  changed |= drop_down("Theme", settings.theme);
  changed |= check_boxes(settings, TICKER_CHECK_BOXES);
  changed |= drop_down("Ticker strip", settings.windows_ticker_mode);
  changed |= check_boxes(settings, STARTUP_CHECK_BOXES);
  return changed;
}

bool sound_section(AppSettings& settings) {
  section("Sound Notifications");
  return check_boxes(settings, SOUND_CHECK_BOXES);
}

// Keeps the next widget on the line unless the line has no room left for
// `width` more.
void same_line_if_room(float width, bool first_in_row) {
  if (first_in_row) return;
  ImGui::SameLine();
  if (ImGui::GetContentRegionAvail().x < width) ImGui::NewLine();
}

// A plain button that starts a new line when the current one has no room
// left for it.
bool wrapping_button(const char* label, bool first_in_row) {
  same_line_if_room(ImGui::CalcTextSize(label).x + 2.0f * ImGui::GetStyle().FramePadding.x,
                    first_in_row);
  return ImGui::Button(label);
}

// One check box per choice, wrapping like the buttons; the list holds the
// checked ones in code order.
template <typename Enum, std::size_t N>
bool choice_boxes(const char* id, std::vector<Enum>& chosen,
                  const std::array<std::string_view, N>& names) {
  bool changed = false;
  for (std::size_t i = 0; i < N; ++i) {
    const auto value = static_cast<Enum>(i);
    bool on = std::find(chosen.begin(), chosen.end(), value) != chosen.end();
    const std::string label = std::string(names[i]) + "##" + id;
    const ImGuiStyle& style = ImGui::GetStyle();
    same_line_if_room(ImGui::CalcTextSize(names[i].data(), names[i].data() + names[i].size()).x +
                          ImGui::GetFrameHeight() + style.ItemInnerSpacing.x,
                      i == 0);
    if (!ImGui::Checkbox(label.c_str(), &on)) continue;
    changed = true;
    std::erase(chosen, value);
    if (on) chosen.push_back(value);
    std::sort(chosen.begin(), chosen.end());
  }
  return changed;
}

constexpr float CLOCK_FIELD_WIDTH = 56.0f;

// A local time "HH:MM"; the setting takes it once it reads as one, and a
// text that does not is marked until it does.
bool clock_field(const char* id, ClockMinute& clock) {
  std::string text = clock_minute_text(clock);
  ImGui::SetNextItemWidth(CLOCK_FIELD_WIDTH);
  if (!ImGui::InputText(id, &text, ImGuiInputTextFlags_CharsNoBlank)) return false;
  const auto parsed = parse_clock_minute(text);
  if (!parsed || *parsed == clock) return false;
  clock = *parsed;
  return true;
}

constexpr QuietHours FIRST_QUIET_HOURS{{22, 0}, {6, 0}};

bool quiet_hours_row(std::optional<QuietHours>& quiet) {
  bool on = quiet.has_value();
  bool changed = false;
  if (ImGui::Checkbox("Quiet hours", &on)) {
    quiet = on ? std::optional(FIRST_QUIET_HOURS) : std::nullopt;
    changed = true;
  }
  if (!quiet) return changed;
  ImGui::SameLine();
  row_label("from");
  changed |= clock_field("##quiet_from", quiet->from);
  ImGui::SameLine();
  row_label("to");
  changed |= clock_field("##quiet_to", quiet->to);
  ImGui::SameLine();
  ImGui::TextDisabled("(local time, HH:MM)");
  return changed;
}

bool lead_slider(int& minutes) {
  row_label("Alert ahead (min):");
  return ImGui::SliderInt("##alert_lead", &minutes, 0, MAX_ALERT_LEAD_MINUTES, "%d",
                          ImGuiSliderFlags_AlwaysClamp);
}

bool alerts_section(AppSettings& settings) {
  section("Alerts");
  ImGui::TextDisabled("A desktop notification before each chosen moment.");
  ImGui::TextUnformatted("Hora of:");
  bool changed = choice_boxes("alert_lord", settings.alert_hora_lords, PLANET_NAMES);
  ImGui::TextUnformatted("Start of:");
  changed |= choice_boxes("alert_period", settings.alert_periods, ALERT_PERIOD_NAMES);
  changed |= lead_slider(settings.alert_lead_minutes);
  changed |= quiet_hours_row(settings.alert_quiet_hours);
  return changed;
}

bool actions_section(AppState& state) {
  section("Export & Actions");
  bool first = true;
  for (const ExportButton& button : EXPORT_BUTTONS) {
    if (wrapping_button(button.label.data(), std::exchange(first, false))) {
      run_export_action(state, button.action);
    }
  }
  bool changed = false;
  if (wrapping_button("Reset to Defaults", false)) {
    // The window takes the default theme's look from the next frame on.
    state.settings = default_settings();
    changed = true;
  }
  if (wrapping_button("Quit Orbilane", false)) state.quit_requested = true;
  return changed;
}

void page_heading(AppState& state) {
  {
    const ScopedFont font(Face::regular, HEADING_FONT_SIZE);
    ImGui::TextUnformatted("Settings & Schedule Export");
  }
  if (right_aligned_button("Back to Schedule")) state.page = Page::schedule;
  standard_separator();
}

// The confirmation stays as long as the day page's toast would (two whole
// seconds). Drawn in a single frame it would be gone at once: every input
// event is followed by fresh frames, so it would flash, unread, for a few
// milliseconds.
void confirmation(AppState& state) {
  const auto& message = current_status_message(state);
  if (!message) return;
  space(6.0f);
  styled_text(message->text,
              {Face::regular, BODY_FONT_SIZE, message->failure ? FAILURE_COLOUR : MESSAGE_COLOUR});
}

}  // namespace

void draw_settings_page(AppState& state, bool& changed) {
  const ScopedWidgetBorders borders;
  page_heading(state);
  const float height = std::min(SCROLL_HEIGHT, available_height() - MESSAGE_ROOM);
  if (ImGui::BeginChild("##settings_scroll", ImVec2(available_width(), std::max(height, 1.0f)))) {
    AppSettings& settings = state.settings;
    changed |= location_section(state);
    changed |= calculation_section(settings);
    changed |= display_section(settings);
    changed |= sound_section(settings);
    changed |= alerts_section(settings);
    changed |= actions_section(state);
  }
  ImGui::EndChild();
  confirmation(state);
}

}  // namespace orbilane::ui
