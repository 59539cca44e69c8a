#include "ui/about_page.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "app/settings_actions.h"
#include "app/update_actions.h"
#include "astronomy/swiss_ephemeris.h"
#include "core/version.h"
#include "hora/planet.h"
#include "ui/planet_style.h"
#include "ui/update_dialogs.h"
#include "ui/view_style.h"

namespace orbilane::ui {
namespace {

constexpr Rgb SLATE = 0x475569;
constexpr Rgb RULE = 0xE2E8F0;
constexpr std::string_view SWISS_EPHEMERIS_URL = "https://www.astro.com/swisseph/";
constexpr FrameStyle CREDITS_FRAME{14.0f, 12.0f, 8.0f, 0xF3F6FA, false, 0, 0.0f};

// One text of the status line, with its style.
struct StyledLine {
  std::string text;
  TextStyle style;
};

// A text of a fixed vertical middle beside taller items of the same row.
void text_in_row(std::string_view text, const TextStyle& style, float row_height) {
  const float top = ImGui::GetCursorPosY();
  ImGui::SetCursorPosY(top + (row_height - text_extent(text, style.face, style.size).y) * 0.5f);
  styled_text(text, style);
}

void header(AppState& state) {
  constexpr float badge = 26.0f;
  lord_badge(Planet::sun, badge, 20.5f);
  ImGui::SameLine(0.0f, 6.0f);
  text_in_row("About Orbilane", {Face::bold, 17.0f, UPDATE_INK}, badge);
  if (right_aligned_button("Back to Schedule")) state.page = Page::schedule;
  space(8.0f);
  separator_line(RULE);
  space(14.0f);
}

// A link's text: the hand pointer and an underline while hovered, and the
// address opened in the browser when clicked.
void link(AppState& state, std::string_view text, std::string_view url) {
  const TextStyle style{Face::bold, 13.5f, UPDATE_BLUE};
  const bool clicked = styled_text(text, style);
  if (ImGui::IsItemHovered()) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x, max.y), max, colour(UPDATE_BLUE), 1.0f);
  }
  if (clicked && state.services.url_opener) {
    // The address stands on the page as the link's own text, so a browser
    // that does not open loses the user nothing.
    ignore_failure(state.services.url_opener->open_url(std::string(url)));
  }
}

void caption(std::string_view text) {
  styled_text(text, {Face::regular, 13.0f, SLATE});
  ImGui::SameLine();
}

void credits(AppState& state) {
  const ScopedFrame frame(CREDITS_FRAME);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 6.0f));
  caption("Powered by:");
  link(state, MAKER_SITE_HOST, MAKER_SITE_URL);
  caption("Developed by:");
  styled_text(DEVELOPER_NAME, {Face::bold, 13.5f, UPDATE_INK});
  caption("Public Website:");
  link(state, SITE_HOST, SITE_URL);
  // The licence of the place data asks for this attribution where it is used.
  caption("City atlas:");
  link(state, "GeoNames (CC BY)", "https://www.geonames.org");
  // The precise calculation links the Swiss Ephemeris; its licence (AGPL)
  // asks for the credit, and the user may want to know which ephemeris the
  // precise times come from (the files, or the built-in fallback).
  caption("Precise calculation:");
  link(state, "Swiss Ephemeris by Astrodienst AG (AGPL-3.0)", SWISS_EPHEMERIS_URL);
  styled_text(swiss_ephemeris_description(), {Face::regular, 12.0f, SLATE});
  ImGui::PopStyleVar();
}

// The line for every state but Available, which has a block of its own.
StyledLine status_line(const UpdateState& update) {
  using Update = UpdateState;
  if (update.is<Update::Checking>()) {
    return {fmt::format("Checking {} for updates...", SITE_HOST), {Face::bold, 12.5f, UPDATE_BLUE}};
  }
  if (const auto* current = update.as<Update::UpToDate>()) {
    return {fmt::format("Orbilane is up to date (v{}).", current->version),
            {Face::bold, 12.5f, 0x15803D}};
  }
  if (const auto* downloading = update.as<Update::Downloading>()) {
    return {fmt::format("Downloading Orbilane v{}...", downloading->version),
            {Face::bold, 12.5f, UPDATE_BLUE}};
  }
  if (const auto* installing = update.as<Update::Installing>()) {
    return {fmt::format("Installing Orbilane v{} and restarting...", installing->version),
            {Face::bold, 12.5f, 0x15803D}};
  }
  if (const auto* failed = update.as<Update::Failed>()) {
    return {fmt::format("Update check status: {}", failed->message),
            {Face::regular, 12.0f, 0xB91C1C}};
  }
  return {fmt::format("Installed version: v{}. Automatic background update checks are active.",
                      CURRENT_VERSION),
          {Face::regular, 12.5f, SLATE}};
}

void available_block(AppState& state, const UpdateInfo& offered) {
  styled_wrapped_text(
      fmt::format("New version available: v{} (current: v{})", offered.version, CURRENT_VERSION),
      {Face::bold, 13.0f, 0xD97706});
  if (!offered.notes.empty())
    styled_wrapped_text(offered.notes, {Face::regular, 12.0f, UPDATE_BODY_GREY});
  if (install_button(state, fmt::format("Install Update v{} & Restart Now", offered.version),
                     13.0f)) {
    install_offered_update(state);
  }
}

void software_updates(AppState& state) {
  styled_text("Software Updates", {Face::bold, 14.0f, UPDATE_INK});
  // No automatic installation to switch on or off: a newer release is
  // offered with its download page (the `auto_update` key stays in the file).
  if (const UpdateInfo* offered = available_update(state)) {
    available_block(state, *offered);
  } else {
    const StyledLine line = status_line(state.update_view);
    styled_wrapped_text(line.text, line.style);
  }
  space(4.0f);
  // The updater itself ignores a request while a check or an installation
  // runs.
  if (ImGui::Button("Check for Updates Now")) state.services.start_update_check();
  ImGui::SameLine();
  if (ImGui::Button("Open Settings")) state.page = Page::settings;
}

}  // namespace

void draw_about_page(AppState& state) {
  const ScopedWidgetBorders borders;
  header(state);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 8.0f));
  styled_text("Orbilane", {Face::bold, 15.5f, UPDATE_INK});
  ImGui::SameLine();
  text_in_row(fmt::format("v{}", CURRENT_VERSION), {Face::bold, 13.5f, UPDATE_BLUE},
              text_extent("Orbilane", Face::bold, 15.5f).y);
  styled_wrapped_text(
      "Vedic Planetary Hora, Sookshma Sub-Hora, and Daily Panchangam utility for the Linux "
      "desktop: the live ticker in your panel (a StatusNotifierItem), on a floating ticker strip, "
      "or in a status bar such as waybar or polybar through orbilane --watch.",
      {Face::regular, 13.0f, UPDATE_BODY_GREY});
  space(6.0f);
  credits(state);
  space(10.0f);
  separator_line(RULE);
  space(10.0f);
  software_updates(state);
  ImGui::PopStyleVar();
}

}  // namespace orbilane::ui
