#include "app/frame_loop.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/export_actions.h"
#include "app/settings_actions.h"
#include "app/ticker_strip.h"
#include "app/update_actions.h"

namespace orbilane {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

constexpr milliseconds SHORTEST_WAIT{50};
constexpr milliseconds LONGEST_WAIT{30000};
// The installation dialog's spinner turns smoothly, not once a second.
constexpr milliseconds SPINNER_FRAME{50};

void check_clock(AppState& state) {
  const ClockLook look = state.clock_jumps.look(*state.services.clock);
  if (!look.jump) {
    update_ticker(state, from_time_point(look.wall), false);
  } else {
    state.services.log_info("The clock moved " + std::to_string(look.jump->count()) +
                            " ms beyond the time that passed; recomputing the day");
    refresh_all(state);
  }
}

void open_page(AppState& state, Page page) {
  state.page = page;
  show_details_window(state);
}

void toggle_launch_at_login(AppState& state) {
  const bool enable = !state.settings.launch_at_login;
  state.settings.launch_at_login = enable;
  if (!apply_launch_at_login(state)) return;
  save_current_settings(state, enable ? "Launch at login enabled" : "Launch at login disabled");
}

// The window manager can minimise or restore the window behind our back;
// the visible flag follows what the user sees, so a minimised window costs
// no drawing and a restored one is drawn again.
void follow_window_system(AppState& state) {
  const bool shown = state.services.window->shown();
  if (shown == state.window_visible) return;
  state.window_visible = shown;
  if (shown) state.focus_frames = FOCUS_FRAMES_AFTER_SHOW;
}

// A left click opens the day page. The other buttons reach the program only
// from bars that draw no menu of their own (swaybar asks the item to show
// one): the day page then opens with the window's menu, so Quit and the
// rest stay one click away. Any number of clicks waiting opens the window
// once, so a flood of them costs one frame's work.
void handle_tray_events(AppState& state, const std::vector<TrayEvent>& events) {
  bool menu_opening = false;
  bool pressed = false;
  bool other_button = false;
  for (const TrayEvent& event : events) {
    if (event.kind == TrayClickKind::menu_opening) menu_opening = true;
    if (event.kind != TrayClickKind::pressed) continue;
    pressed = true;
    if (event.button != TrayButton::left) other_button = true;
  }
  if (menu_opening) refresh_countdowns(state);
  if (!pressed) return;
  open_page(state, Page::schedule);
  if (other_button) state.open_window_menu = true;
}

}  // namespace

FrameOutcome run_menu_item(AppState& state, TrayMenuItem item) {
  switch (item) {
    case TrayMenuItem::open_details:
      open_page(state, Page::schedule);
      break;
    case TrayMenuItem::copy_ticker_text:
      copy_to_clipboard(state, state.ticker_title, "Copied current ticker string to clipboard");
      break;
    case TrayMenuItem::settings:
      open_page(state, Page::settings);
      break;
    case TrayMenuItem::check_for_updates:
      state.update_opened_version.clear();
      state.update_reminded_version.clear();
      open_page(state, Page::about);
      state.services.start_update_check();
      break;
    case TrayMenuItem::about:
      open_page(state, Page::about);
      break;
    case TrayMenuItem::launch_at_login:
      toggle_launch_at_login(state);
      break;
    case TrayMenuItem::pause_alerts:
      if (state.alert_run.paused_until) {
        resume_alerts(state);
        set_status_message(state, "Alerts resumed");
      } else {
        pause_alerts(state);
      }
      break;
    case TrayMenuItem::quit:
      return FrameOutcome::quit;
  }
  return FrameOutcome::keep_running;
}

std::vector<TrayMenuItem> collapse_menu_events(const std::vector<TrayMenuItem>& queued) {
  std::array<std::size_t, TRAY_MENU_ITEM_COUNT> count{};
  std::vector<TrayMenuItem> kept;
  for (const TrayMenuItem item : queued) {
    if (count[static_cast<std::size_t>(item)]++ == 0) kept.push_back(item);
  }
  // The one switch: an even number of clicks leaves it as it was.
  std::erase_if(kept, [&](TrayMenuItem item) {
    return item == TrayMenuItem::launch_at_login && count[static_cast<std::size_t>(item)] % 2 == 0;
  });
  return kept;
}

std::array<std::string, TRAY_MENU_ITEM_COUNT> tray_menu_labels() {
  return {"Open Details Panel",      "Copy Ticker Text",  "Settings...",
          "Check for Updates...",    "About Orbilane...", "Launch at Login",
          "Pause Alerts for 1 Hour", "Quit Orbilane"};
}

FrameOutcome begin_frame(AppState& state, bool close_requested) {
  if (close_requested) hide_details_window(state);
  follow_window_system(state);
  // The window's own menu opens inside the window, which has to be shown
  // for it (the page stays as it was).
  if (state.open_window_menu && !state.window_visible) show_details_window(state);
  check_clock(state);
  handle_tray_events(state, state.tray_events->drain());
  if (state.status_item) {
    for (const TrayMenuItem item : collapse_menu_events(state.menu_events->drain())) {
      if (run_menu_item(state, item) == FrameOutcome::quit) return FrameOutcome::quit;
    }
  }
  follow_alerts(state);
  handle_strip_events(state);
  follow_ticker_strip(state);
  follow_settings_saves(state);
  follow_settings_file(state);
  follow_png_copies(state);
  announce_updates(state);
  return FrameOutcome::keep_running;
}

void handle_shortcuts(AppState& state, const ShortcutKeys& keys) {
  if (keys.settings) state.page = state.page == Page::schedule ? Page::settings : Page::schedule;
  if (keys.escape) {
    if (state.calendar_open) {
      state.calendar_open = false;
    } else if (state.page != Page::schedule) {
      state.page = Page::schedule;
    } else {
      hide_details_window(state);
    }
  }
  if (state.page != Page::schedule || keys.text_has_focus) return;
  if (keys.left) select_date(state, add_days(state.selected_date, -1));
  if (keys.right) select_date(state, add_days(state.selected_date, 1));
  if (keys.today) select_date(state, state.today);
}

milliseconds next_frame_delay(const AppState& state) {
  // Focus frames are spent by the Hora rows; while they are not drawn (a
  // hidden window, another page or tab, a polar day) asking for frames at
  // once would spin the loop without ever spending them.
  if (state.focus_frames != 0 && hora_rows_shown(state)) return milliseconds{0};
  if (state.window_visible && state.update_view.installing()) return SPINNER_FRAME;
  const auto now = state.services.clock->wall_now();
  if (state.window_visible) {
    const auto into_second = now.time_since_epoch() % std::chrono::seconds(1);
    return std::max(SHORTEST_WAIT,
                    duration_cast<milliseconds>(std::chrono::seconds(1) - into_second));
  }
  auto target = state.today_position ? to_time_point(state.today_position->next_change)
                                     : now + std::chrono::seconds(30);
  if (const auto alert = next_alert_wake(state)) {
    target = std::min(target, to_time_point(*alert));
  }
  // A panel shows the time left: wake on the next clock minute to move it.
  if (state.status_item && state.status_item->hosted()) {
    const auto next_minute =
        std::chrono::floor<std::chrono::minutes>(now) + std::chrono::minutes(1);
    target =
        std::min(target, std::chrono::time_point_cast<decltype(target)::duration>(next_minute));
  }
  const auto delay = duration_cast<milliseconds>(target - now);
  if (delay < milliseconds{1}) return SHORTEST_WAIT;
  return std::clamp(delay, SHORTEST_WAIT, LONGEST_WAIT);
}

}  // namespace orbilane
