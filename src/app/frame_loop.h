// What the frame loop decides on each wake-up, apart from drawing: the clock
// check, the status item's clicks and menu, the keyboard shortcuts and when
// the next frame is due.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "app/app_state.h"

namespace orbilane {

enum class FrameOutcome : std::uint8_t { keep_running, quit };

// The seven menu labels. Launch at Login carries its state as a check mark.
std::array<std::string, TRAY_MENU_ITEM_COUNT> tray_menu_labels();

// The start of every frame: a close request hides the window, the clock check
// updates the ticker or recomputes everything after a jump, then the status
// item's clicks and menu choices are handled and the updater's news is
// announced.
FrameOutcome begin_frame(AppState& state, bool close_requested);

// The menu choices that waited for one frame, each kind once, in the order
// they first came: a flood of clicks is one action, not thousands of file
// writes. Launch at Login switches once for an odd number of clicks and not
// at all for an even one.
std::vector<TrayMenuItem> collapse_menu_events(const std::vector<TrayMenuItem>& queued);

// What one entry of the status item's menu does; the window's own menu runs
// its entries through the same actions.
FrameOutcome run_menu_item(AppState& state, TrayMenuItem item);

// The keys pressed in this frame that the window reacts to.
struct ShortcutKeys {
  bool settings = false;  // Ctrl+comma
  bool escape = false;
  bool left = false;
  bool right = false;
  bool today = false;           // T
  bool text_has_focus = false;  // a widget holds the keyboard
};
void handle_shortcuts(AppState& state, const ShortcutKeys& keys);

// How long the loop may sleep before the next frame: at once while the
// schedule still scrolls, on the next whole second while the window is
// visible (every 50 ms while the installation dialog's spinner turns),
// otherwise at the next Sub-Hora boundary (50 ms to 30 s ahead).
std::chrono::milliseconds next_frame_delay(const AppState& state);

}  // namespace orbilane
