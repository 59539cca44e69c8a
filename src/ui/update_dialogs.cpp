/*
 * Presents a newer release as a strip at the top of the page, as a dialog offering it, or as a
 * dialog with a turning arc while it is downloaded or installed. All of it is drawn anew from
 * AppState at each call. The banner and the offer share install_button, which only draws and
 * reports the click; the caller then hands over to install_offered_update. Installation takes
 * precedence over the offer, so at most one dialog is drawn in a frame.
 */
#include "ui/update_dialogs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/update_actions.h"
#include "core/version.h"
#include "ui/view_style.h"

namespace orbilane::ui {
namespace {

constexpr Rgb NOTES_GREY = 0x64748B;
constexpr FrameStyle BANNER_FRAME{12.0f, 8.0f, 8.0f, 0xFEF3C7, true, 0xF59E0B, 0.0f};
constexpr Rgb BANNER_TEXT = 0x92400E;
constexpr Rgb INSTALL_FACE = 0xFFFFFF;
constexpr Rgb INSTALL_FACE_HOVERED = 0xF3F6FA;
constexpr Rgb INSTALL_STROKE = 0xCBD5E1;

constexpr float OFFER_WIDTH = 420.0f;
constexpr float OFFER_HEIGHT = 190.0f;
constexpr float INSTALLING_WIDTH = 380.0f;
constexpr float INSTALLING_HEIGHT = 110.0f;
constexpr float PI = 3.14159265f;
constexpr ImGuiWindowFlags DIALOG_FLAGS =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse;

// On a system where installing means opening the download page, the
// buttons keep their words and say on hover what they do.
constexpr std::string_view DOWNLOAD_PAGE_HINT =
    "Opens the Orbilane download page in your browser; Orbilane keeps running.";

// Begin gets no open flag, so there is no close cross and the user answers with one of the two
// buttons. Both actions get the mutable state that `offered` may point into, so don't read
// `offered` after them.
void offer_dialog(AppState& state, const UpdateInfo& offered) {
  ImGui::SetNextWindowSize(ImVec2(OFFER_WIDTH, OFFER_HEIGHT), ImGuiCond_Always);
  if (ImGui::Begin("Orbilane Update Available", nullptr, DIALOG_FLAGS)) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 8.0f));
    styled_wrapped_text(
        fmt::format("A new version of Orbilane (v{}) is available!", offered.version),
        {Face::bold, 14.5f, UPDATE_INK});
    styled_wrapped_text(fmt::format("You are currently running v{}. Would you like to download "
                                    "and install v{} now?",
                                    CURRENT_VERSION, offered.version),
                        {Face::regular, 13.0f, UPDATE_BODY_GREY});
    if (!offered.notes.empty())
      styled_wrapped_text(offered.notes, {Face::regular, 12.0f, NOTES_GREY});
    space(8.0f);
    if (install_button(state, fmt::format("Update to v{} & Restart", offered.version), 13.0f)) {
      install_offered_update(state);
    }
    ImGui::SameLine();
    if (ImGui::Button("Remind Me Later")) remind_me_later(state);
    ImGui::PopStyleVar();
  }
  // Begin returns false for a collapsed or clipped window, but End has to follow it either way.
  ImGui::End();
}

// ImGui has no spinner: an arc that turns once a second.
void spinner(float diameter) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(diameter, diameter));
  // The stroke is 2.5 thick and reaches 1.25 beyond the radius, so taking off 1.5 keeps it inside
  // the reserved square: a diameter of 20 gives a radius of 8.5 and an outer edge at 9.75 of 10.
  const float radius = diameter * 0.5f - 1.5f;
  const ImVec2 centre(origin.x + diameter * 0.5f, origin.y + diameter * 0.5f);
  const float start = static_cast<float>(ImGui::GetTime()) * 2.0f * PI;
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->PathArcTo(centre, radius, start, start + PI * 1.5f, 24);
  list->PathStroke(ImGui::GetColorU32(ImGuiCol_Text), 0, 2.5f);
}

// Puts the next item of `width` in the middle of the window's line.
void centre_next(float width) {
  const float room = ImGui::GetContentRegionAvail().x;
  // In a room of 360 an item 20 wide moves 170 to the right; one wider than the room stays at the
  // left edge.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (room - width) * 0.5f));
}

// Text broken between words to the window's width, each line centred.
void centred_wrapped_text(std::string_view text, const TextStyle& style) {
  const ImFont* font = font_for(style.face, style.size);
  const float width = ImGui::GetContentRegionAvail().x;
  // CalcWordWrapPositionA takes a scale, not a size: a font loaded at 26 and asked for at 13 gives
  // 0.5.
  const float scale = style.size / font->FontSize;
  const char* line = text.data();
  const char* const end = text.data() + text.size();
  while (line < end) {
    const char* line_end = font->CalcWordWrapPositionA(scale, line, end, width);
    // Forces progress: an empty piece would leave `line` in place and the loop would never end.
    if (line_end == line) ++line_end;  // a word wider than the window
    const std::string_view piece(line, static_cast<std::size_t>(line_end - line));
    centre_next(text_extent(piece, style.face, style.size).x);
    styled_text(piece, style);
    // The blanks at the break are skipped, or they would count in the next line's width and push
    // it off centre.
    line = line_end;
    while (line < end && *line == ' ') ++line;
  }
}

// Has no button and no close cross: it goes away once installing_version returns null.
void installing_dialog(const std::string& version) {
  ImGui::SetNextWindowSize(ImVec2(INSTALLING_WIDTH, INSTALLING_HEIGHT), ImGuiCond_Always);
  if (ImGui::Begin("Updating Orbilane", nullptr, DIALOG_FLAGS)) {
    space(12.0f);
    const float diameter = ImGui::GetFrameHeight();
    centre_next(diameter);
    spinner(diameter);
    space(8.0f);
    centred_wrapped_text(
        fmt::format(
            "Downloading and installing Orbilane v{}... The app will restart automatically.",
            version),
        {Face::bold, 13.0f, UPDATE_INK});
  }
  ImGui::End();
}

// The version being downloaded or installed, if one is.
const std::string* installing_version(const UpdateState& state) {
  if (const auto* downloading = state.as<UpdateState::Downloading>()) return &downloading->version;
  if (const auto* installing = state.as<UpdateState::Installing>()) return &installing->version;
  return nullptr;
}

}  // namespace

bool install_button(const AppState& state, const std::string& label, float size) {
  bool clicked = false;
  {
    // On a plain face: the blue words would fade into ImGui's blue button.
    const ScopedFont font(Face::bold, size);
    ImGui::PushStyleColor(ImGuiCol_Text, colour(UPDATE_BLUE));
    ImGui::PushStyleColor(ImGuiCol_Button, colour(INSTALL_FACE));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, colour(INSTALL_FACE_HOVERED));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, colour(INSTALL_FACE_HOVERED));
    ImGui::PushStyleColor(ImGuiCol_Border, colour(INSTALL_STROKE));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
    clicked = ImGui::Button(label.c_str());
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(5);
  }
  // Asks about the last item, so nothing may be drawn between the button and this test. The font's
  // scope has closed by now, so the tooltip does not take the button's bold.
  if (state.services.update_install_route == UpdateInstallRoute::open_download_page &&
      ImGui::IsItemHovered()) {
    ImGui::SetTooltip("%s", DOWNLOAD_PAGE_HINT.data());
  }
  return clicked;
}

void draw_update_banner(AppState& state) {
  const UpdateInfo* offered = available_update(state);
  if (!offered) return;
  {
    const ScopedFrame frame(BANNER_FRAME);
    const std::string text = fmt::format("Update available: Orbilane v{} (you have v{})",
                                         offered->version, CURRENT_VERSION);
    const std::string label = "Update & Restart Now";
    const float button_height = ImGui::GetFrameHeight();
    const float text_height = text_extent(text, Face::bold, 12.5f).y;
    const float row_top = ImGui::GetCursorPosY();
    // Centres the text on the button's height: with a button 20 high and text 14 high, it starts 3
    // lower.
    ImGui::SetCursorPosY(row_top + std::max(0.0f, (button_height - text_height) * 0.5f));
    styled_text(text, {Face::bold, 12.5f, BANNER_TEXT});
    // Measured in the same face and size that install_button gets below, or the button would miss
    // the right edge.
    const float button_width =
        text_extent(label, Face::bold, 12.0f).x + 2.0f * ImGui::GetStyle().FramePadding.x;
    same_line_right_aligned(button_width);
    // SameLine returns to the text's lowered line, so the button is put back at the row's top.
    ImGui::SetCursorPosY(row_top);
    if (install_button(state, label, 12.0f)) install_offered_update(state);
  }
  space(6.0f);
}

void draw_update_dialogs(AppState& state) {
  if (const std::string* version = installing_version(state.update_view)) {
    installing_dialog(*version);
  } else if (update_offer_due(state)) {
    // The dereference relies on update_offer_due being true only while available_update returns a
    // release.
    offer_dialog(state, *available_update(state));
  }
}

}  // namespace orbilane::ui
