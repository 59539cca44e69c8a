// The details window: one panel with the header bar and the page the state
// asks for, and the keyboard shortcuts read from the frame's key presses.
#pragma once

#include <cstdint>

#include "app/app_state.h"
#include "app/frame_loop.h"

namespace orbilane::ui {

// The window's own fill, under the frames of every page.
inline constexpr std::uint32_t PANEL_FILL = 0xF9FAFB;

// Draws one frame of the window over the whole display.
void draw_details_window(AppState& state);

// The window system's codes of the shortcut keys ImGui has no name for
// (1.86 names no ',' nor 'T'); the window program passes its backend's.
struct ShortcutKeyCodes {
  int comma = 0;
  int t = 0;
};

// This frame's key presses that the window reacts to.
ShortcutKeys shortcut_keys(const ShortcutKeyCodes& codes);

}  // namespace orbilane::ui
