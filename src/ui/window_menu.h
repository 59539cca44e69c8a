// The window's own menu: the status item's entries that concern the program
// (settings, about, updates, login start, pausing alerts, quit), opened from a button at the
// right end of the header bar, so that nothing depends on a panel that hosts
// the status item.
#pragma once

#include <imgui.h>

#include "app/app_state.h"

namespace orbilane::ui {

inline constexpr float WINDOW_MENU_BUTTON_SIZE = 30.0f;

// The menu under the button whose rectangle ImGui last laid out (its right
// edge at `anchor`'s x, its bottom at `anchor`'s y): opened when `clicked`
// or when `open_window_menu` asks for it (the request is consumed), and its
// chosen entry run as the status item's would be.
void draw_window_menu(AppState& state, bool clicked, ImVec2 anchor);

}  // namespace orbilane::ui
