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

// This frame's key presses that the window reacts to.
ShortcutKeys shortcut_keys();

}  // namespace orbilane::ui
