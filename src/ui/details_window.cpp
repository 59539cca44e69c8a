#include "ui/details_window.h"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/location_choice.h"
#include "app/location_presets.h"
#include "app/settings_actions.h"
#include "hora/clock_text.h"
#include "ui/about_page.h"
#include "ui/details_area.h"
#include "ui/month_calendar.h"
#include "ui/schedule_view.h"
#include "ui/settings_page.h"
#include "ui/theme.h"
#include "ui/update_dialogs.h"
#include "ui/view_style.h"
#include "ui/window_menu.h"

namespace orbilane::ui {
namespace {

constexpr std::array<std::string_view, 12> MONTH_ABBREVIATIONS{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr Rgb NAV_FILL = 0xF1F3F5;
constexpr Rgb NAV_HOVER = 0xE5E7EB;
constexpr Rgb NAV_MARK = 0x1E293B;

std::string date_button_text(CivilDate date) {
  return fmt::format("{:02}({})/{:02}({})/{}", date.month, MONTH_ABBREVIATIONS[date.month - 1],
                     date.day, weekday_abbreviation(weekday_index(date)), date.year);
}

// A clickable rounded square; true when clicked. `paint` draws on it.
template <typename Paint>
bool painted_button(const char* id, ImVec2 size, float radius, Paint paint) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const bool clicked = ImGui::InvisibleButton(id, size);
  const Rgb fill = ImGui::IsItemHovered() ? NAV_HOVER : NAV_FILL;
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(origin, ImVec2(origin.x + size.x, origin.y + size.y), colour(fill), radius);
  paint(list, ImVec2(origin.x + size.x * 0.5f, origin.y + size.y * 0.5f));
  return clicked;
}

// `direction` -1 points left, +1 right.
bool day_step_button(const char* id, float direction) {
  return painted_button(id, ImVec2(30.0f, 30.0f), 5.0f, [direction](ImDrawList* list, ImVec2 c) {
    list->AddTriangleFilled(ImVec2(c.x + direction * 3.5f, c.y),
                            ImVec2(c.x - direction * 2.5f, c.y - 4.5f),
                            ImVec2(c.x - direction * 2.5f, c.y + 4.5f), colour(NAV_MARK));
  });
}

bool calendar_button() {
  return painted_button("##calendar", ImVec2(36.0f, 30.0f), 6.0f, [](ImDrawList* list, ImVec2 c) {
    const ImVec2 min(c.x - 8.0f, c.y - 8.0f);
    list->AddRectFilled(min, ImVec2(c.x + 8.0f, c.y + 8.0f), colour(0xFFFFFF), 2.5f);
    list->AddRectFilled(min, ImVec2(c.x + 8.0f, min.y + 5.0f), colour(0xD2322D), 2.0f);
    paint_text_centred(list, ImVec2(c.x, c.y + 2.5f), "17", {Face::bold, 9.5f, NAV_MARK});
  });
}

bool text_button(const std::string& label, float size, Rgb text, Rgb fill, Rgb stroke, float radius,
                 ImVec2 min_size) {
  const ScopedFont font(Face::bold, size);
  ImGui::PushStyleColor(ImGuiCol_Text, colour(text));
  ImGui::PushStyleColor(ImGuiCol_Button, colour(fill));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, colour(fill == 0xFFFFFF ? 0xF8FAFC : NAV_HOVER));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, colour(NAV_HOVER));
  ImGui::PushStyleColor(ImGuiCol_Border, colour(stroke));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, radius);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, stroke != 0 ? 1.0f : 0.0f);
  const ImVec2 extent = text_extent(label, Face::bold, size);
  const bool clicked =
      ImGui::Button(label.c_str(), ImVec2(std::max(min_size.x, extent.x + 12.0f), min_size.y));
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(5);
  return clicked;
}

// The list is wider than the box: atlas names carry their region and
// country ("New York City, New York, United States").
constexpr float LOCATION_LIST_WIDTH = 340.0f;
constexpr float LOCATION_LIST_HEIGHT = 420.0f;

// The search field at the top of the open box, then the presets that match
// and, from two letters on, the atlas's places. Enter takes the first.
void location_list(AppState& state) {
  if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
  ImGui::SetNextItemWidth(-FLT_MIN);
  const bool entered =
      ImGui::InputTextWithHint("##location_search", "Search places...", &state.location_search,
                               ImGuiInputTextFlags_EnterReturnsTrue);
  const std::vector<LocationOffer> offers = location_offers(state, state.location_search);
  if (entered && !offers.empty()) {
    choose_location(state, offers.front().choice);
    ImGui::CloseCurrentPopup();
    return;
  }
  bool presets_done = false;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const LocationOffer& offer = offers[i];
    if (!offer.preset && !std::exchange(presets_done, true) && i > 0) ImGui::Separator();
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Selectable(offer.label.c_str(), offer.label == state.settings.location_name)) {
      choose_location(state, offer.choice);
    }
    ImGui::PopID();
  }
  if (offers.empty()) styled_text("No place matches", {Face::regular, 13.0f, 0x6B7280});
  if (state.atlas_error) {
    styled_text("City search unavailable: " + state.atlas_error->message,
                {Face::regular, 12.0f, 0xB91C1C});
  }
}

// Three bars, the usual face of a menu button.
bool window_menu_button() {
  return painted_button("##window_menu_button", ImVec2(WINDOW_MENU_BUTTON_SIZE, 30.0f), 5.0f,
                        [](ImDrawList* list, ImVec2 c) {
                          for (const float dy : {-5.0f, 0.0f, 5.0f}) {
                            list->AddLine(ImVec2(c.x - 7.0f, c.y + dy),
                                          ImVec2(c.x + 7.0f, c.y + dy), colour(NAV_MARK), 2.0f);
                          }
                        });
}

// The menu button at the right end of the header row; its left edge.
float window_menu(AppState& state) {
  same_line_right_aligned(WINDOW_MENU_BUTTON_SIZE);
  const bool clicked = window_menu_button();
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  draw_window_menu(state, clicked, max);
  return min.x;
}

// The box keeps its full width while the bar has room for it and narrows in
// a smaller window down to what a preset's name needs. With less room than
// that and its label, the label gives way (the box's tooltip names it), and
// only when the box alone does not fit does it move under the bar's buttons:
// a second line would take room the schedule's rows need.
constexpr float LOCATION_BOX_WIDTH = 205.0f;
constexpr float LEAST_LOCATION_BOX_WIDTH = 140.0f;
constexpr const char* LOCATION_LABEL = "Location:";

// Right-aligned against the menu button (`right`), never over the buttons
// that end at `left`.
void location_box(AppState& state, float left, float right) {
  const float label_width = text_extent(LOCATION_LABEL, Face::regular, 13.5f).x + 7.0f;
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  ImGui::SameLine();
  float room = right - left - 2.0f * spacing;
  if (room < LEAST_LOCATION_BOX_WIDTH) {
    ImGui::NewLine();
    left = ImGui::GetCursorScreenPos().x - spacing;
    room = right - left - 2.0f * spacing;
  }
  const bool labelled = room >= label_width + LEAST_LOCATION_BOX_WIDTH;
  const float box_width = std::clamp(room - (labelled ? label_width : 0.0f),
                                     LEAST_LOCATION_BOX_WIDTH, LOCATION_BOX_WIDTH);
  const float row_width = box_width + (labelled ? label_width : 0.0f);
  ImGui::SetCursorScreenPos(
      ImVec2(std::max(left + spacing, right - spacing - row_width), ImGui::GetCursorScreenPos().y));
  if (labelled) {
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 7.0f);
    styled_text(LOCATION_LABEL, {Face::regular, 13.5f, 0x4B5563});
    ImGui::SameLine(0.0f, 7.0f);
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() - 4.0f);
  } else {
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 3.0f);
  }
  const ScopedFont font(Face::regular, 13.5f);
  ImGui::SetNextItemWidth(box_width);
  ImGui::PushStyleColor(ImGuiCol_Text, colour(NAV_MARK));
  ImGui::SetNextWindowSizeConstraints(ImVec2(LOCATION_LIST_WIDTH, 0.0f),
                                      ImVec2(LOCATION_LIST_WIDTH, LOCATION_LIST_HEIGHT));
  if (ImGui::BeginCombo("##location", state.settings.location_name.c_str())) {
    location_list(state);
    ImGui::EndCombo();
  } else {
    // The next opening starts from the whole list again.
    state.location_search.clear();
  }
  ImGui::PopStyleColor();
  if (!labelled && ImGui::IsItemHovered()) ImGui::SetTooltip("Location");
}

void header_bar(AppState& state) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(7.0f, ImGui::GetStyle().ItemSpacing.y));
  if (day_step_button("##previous_day", -1.0f)) {
    select_date(state, add_days(state.selected_date, -1));
  }
  ImGui::SameLine();
  if (text_button(date_button_text(state.selected_date), 13.5f, 0x111827, 0xFFFFFF, 0xB9C2CE, 3.0f,
                  ImVec2(178.0f, 30.0f))) {
    state.calendar_open = !state.calendar_open;
  }
  ImGui::SameLine();
  if (day_step_button("##next_day", 1.0f)) select_date(state, add_days(state.selected_date, 1));
  ImGui::SameLine();
  if (text_button("Today", 13.0f, NAV_MARK, NAV_FILL, 0, 6.0f, ImVec2(62.0f, 30.0f))) {
    select_date(state, state.today);
  }
  ImGui::SameLine();
  if (calendar_button()) state.calendar_open = !state.calendar_open;
  const float buttons_end = ImGui::GetItemRectMax().x;
  location_box(state, buttons_end, window_menu(state));
  ImGui::PopStyleVar();
  if (state.calendar_open) {
    space(6.0f);
    ImGui::Separator();
    draw_month_calendar(state);
  }
}

void status_toast(AppState& state) {
  const auto& message = current_status_message(state);
  if (!message) return;
  // Green for what was done, red for what could not be.
  const bool failure = message->failure;
  const ScopedFrame frame({12.0f, 6.0f, 6.0f, failure ? 0xFEF2F2u : 0xECFDF5u, true,
                           failure ? 0xEF4444u : 0x10B981u,
                           text_extent(message->text, Face::bold, 12.5f).x + 24.0f});
  styled_text(message->text, {Face::bold, 12.5f, failure ? 0x991B1Bu : 0x065F46u});
}

constexpr FrameStyle DAY_FRAME{16.0f, 12.0f, 8.0f, 0xFFFFFF, true, 0xE5E7EB, 0.0f};

void day_page(AppState& state) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 6.0f));
  header_bar(state);
  status_toast(state);
  {
    const ScopedFrame frame(DAY_FRAME);
    draw_details_area(state);
  }
  if (state.details_mode == DetailsMode::day_hora) {
    const ScopedFrame frame(DAY_FRAME);
    draw_schedule(state);
  }
  ImGui::PopStyleVar();
}

void settings_page(AppState& state) {
  header_bar(state);
  space(8.0f);
  const AppSettings before = state.settings;
  bool changed = false;
  {
    const ScopedFrame frame({16.0f, 14.0f, 8.0f, 0xFFFFFF, true, 0xE2E8F0, 0.0f});
    draw_settings_page(state, changed);
  }
  // Saved, recomputed and confirmed in the frame of the change, so the
  // ticker already shows it.
  if (changed) apply_settings_change(state, before);
}

void about_page(AppState& state) {
  header_bar(state);
  space(10.0f);
  const ScopedFrame frame({20.0f, 18.0f, 10.0f, 0xFFFFFF, true, 0xE2E8F0, 0.0f});
  draw_about_page(state);
}

ColourScheme desktop_colour_scheme(const AppState& state) {
  const DesktopAppearance* appearance = state.services.appearance;
  return appearance ? appearance->colour_scheme() : ColourScheme::light;
}

void apply_window_theme(const AppState& state) {
  apply_theme(state.settings.theme, ImGui::GetStyle(), desktop_colour_scheme(state));
}

}  // namespace

void draw_details_window(AppState& state) {
  // Every frame: the setting changes on the settings page and the desktop's
  // preference at any time, and either shows at once.
  apply_window_theme(state);
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->WorkPos);
  ImGui::SetNextWindowSize(viewport->WorkSize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8.0f, 6.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, colour(PANEL_FILL));
  // A page taller than a small window (the calendar open, a banner and a
  // toast above the day's frames) scrolls as a whole rather than losing its
  // bottom.
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings |
                                     ImGuiWindowFlags_NoBringToFrontOnFocus;
  ImGui::Begin("Orbilane", nullptr, flags);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
  draw_update_banner(state);
  switch (state.page) {
    case Page::schedule:
      day_page(state);
      break;
    case Page::settings:
      settings_page(state);
      break;
    case Page::about:
      about_page(state);
      break;
  }
  ImGui::End();
}

ShortcutKeys shortcut_keys(const ShortcutKeyCodes& codes) {
  const ImGuiIO& io = ImGui::GetIO();
  bool escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
  // An open menu or drop-down list takes Escape for itself: it closes, and
  // nothing else happens. ImGui closes popups on Escape only with keyboard
  // navigation, which the window does not use.
  if (escape &&
      ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel)) {
    ImGui::ClosePopupsExceptModals();
    escape = false;
  }
  return ShortcutKeys{
      .settings = io.KeyCtrl && ImGui::IsKeyPressed(codes.comma, false),
      .escape = escape,
      .left = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_LeftArrow), false),
      .right = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_RightArrow), false),
      .today = !io.KeyCtrl && ImGui::IsKeyPressed(codes.t, false),
      .text_has_focus = io.WantTextInput || ImGui::IsAnyItemActive(),
  };
}

}  // namespace orbilane::ui
