// The floating ticker strip, given the "Windows ticker strip" setting's
// Linux meaning: with floating_window the drawn ticker image stands in a
// small window of its own, where the user last dragged it; docked_on_taskbar
// and off show no strip (the status item is the docked ticker).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/event_queue.h"
#include "core/app_settings.h"
#include "platform/ticker_strip.h"

namespace orbilane {

struct AppState;

struct TickerStripState {
  TickerStrip* strip = nullptr;  // none: no window system for one
  // Filled by the strip's callbacks, drained by the frame loop.
  std::shared_ptr<EventQueue<StripEvent>> events = std::make_shared<EventQueue<StripEvent>>();
  // A right click hid the strip while the setting had this value; it comes
  // back once the setting changes.
  std::optional<WindowsTickerMode> dismissed_in;
  // The ticker text the strip shows; nothing while it is hidden.
  std::optional<std::string> shown_title;
};

// The strip's top-left corner: the stored place, moved just enough for a
// strip of this size to lie wholly on the monitor nearest to it (a monitor
// may have gone since), or without one the top-right corner of the primary
// monitor. Unchanged when no monitor is known.
ScreenPoint strip_position(std::optional<std::pair<std::int32_t, std::int32_t>> stored,
                           std::uint32_t width, std::uint32_t height,
                           const std::vector<ScreenRect>& work_areas);

// The strip's clicks and drags: a left click opens the day page, a right
// click hides the strip until the setting changes, a drag's end is stored in
// windows_floating_pos.
void handle_strip_events(AppState& state);

// Shows, redraws or hides the strip when the ticker text or the setting has
// changed since it last did; otherwise does nothing at all.
void follow_ticker_strip(AppState& state);

}  // namespace orbilane
