#include "ui/window_menu.h"

#include <array>
#include <string>

#include "app/frame_loop.h"

namespace orbilane::ui {
namespace {

constexpr const char* POPUP_ID = "##window_menu";

struct MenuEntry {
  const char* label;
  TrayMenuItem item;
  bool separator_before = false;
};

// The login entry is a check item, so its label carries no "(On)" or
// "(Off)": the check mark says it.
constexpr std::array<MenuEntry, 6> ENTRIES{{
    {"Settings", TrayMenuItem::settings},
    {"About Orbilane", TrayMenuItem::about},
    {"Check for Updates...", TrayMenuItem::check_for_updates},
    {"Launch at Login", TrayMenuItem::launch_at_login},
    {nullptr, TrayMenuItem::pause_alerts},
    {"Quit Orbilane", TrayMenuItem::quit, true},
}};

}  // namespace

void draw_window_menu(AppState& state, bool clicked, ImVec2 anchor) {
  if (clicked || state.open_window_menu) ImGui::OpenPopup(POPUP_ID);
  state.open_window_menu = false;
  // Right-aligned under the button, so it stays inside the window.
  ImGui::SetNextWindowPos(anchor, ImGuiCond_Appearing, ImVec2(1.0f, 0.0f));
  if (!ImGui::BeginPopup(POPUP_ID)) return;
  for (const MenuEntry& entry : ENTRIES) {
    if (entry.separator_before) ImGui::Separator();
    const bool checked =
        entry.item == TrayMenuItem::launch_at_login && state.settings.launch_at_login;
    // The pause entry's words say what it does now.
    const std::string label = entry.label ? entry.label : pause_menu_label(state);
    if (ImGui::MenuItem(label.c_str(), nullptr, checked) &&
        run_menu_item(state, entry.item) == FrameOutcome::quit) {
      state.quit_requested = true;
    }
  }
  ImGui::EndPopup();
}

}  // namespace orbilane::ui
