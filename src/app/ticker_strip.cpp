/*
 * Keeps the strip's window in step with the settings and the ticker text. handle_strip_events
 * turns queued clicks and drags into state and settings; follow_ticker_strip then compares that
 * state with what is on screen and shows or hides the window. A right click is only recorded by
 * the first and carried out by the second, so the strip goes away at the next follow call.
 * shown_title links the two sides: it is set while the strip is up and empty while it is hidden.
 */
#include "app/ticker_strip.h"

#include <algorithm>
#include <limits>

#include "app/app_state.h"
#include "app/settings_actions.h"
#include "icon/status_icon.h"

namespace orbilane {
namespace {

// Room left between a new strip and the screen's edges.
constexpr std::int32_t MARGIN = 16;

// Zero inside the area or on its edge, otherwise the squared gap to the nearest edge or corner. An
// area from x 0 to 1920 and a point at x 2000, level with it, give 80 * 80 = 6400. Squares order
// the same way as distances, so no root is needed.
std::int64_t squared_distance(const ScreenRect& area, ScreenPoint point) {
  const auto outside = [](std::int64_t v, std::int64_t low, std::int64_t high) {
    return v < low ? low - v : (v > high ? v - high : 0);
  };
  // Widened before the addition, as x plus width may not fit in 32 bits.
  const std::int64_t dx = outside(point.x, area.x, std::int64_t{area.x} + area.width);
  const std::int64_t dy = outside(point.y, area.y, std::int64_t{area.y} + area.height);
  return dx * dx + dy * dy;
}

// The whole strip on the area, its left and top edges winning when the
// strip is larger than the area.
ScreenPoint clamp_into(const ScreenRect& area, ScreenPoint point, std::int32_t width,
                       std::int32_t height) {
  const auto clamp = [](std::int32_t v, std::int32_t low, std::int32_t size, std::int32_t extent) {
    // max comes last so that low wins: an extent of 1000 on a size of 800 from 0 gives min(v,
    // -200), then max(0, ...) = 0. std::clamp would be undefined with such crossed bounds.
    return std::max(low, std::min(v, low + size - extent));
  };
  return {clamp(point.x, area.x, area.width, width), clamp(point.y, area.y, area.height, height)};
}

// Safe to repeat every frame: without a shown title the window is not touched. Clearing the title
// also makes the next show draw again, even for the same text.
void hide_strip(TickerStripState& strip) {
  if (!strip.shown_title) return;
  strip.strip->hide();
  strip.shown_title.reset();
}

}  // namespace

ScreenPoint strip_position(std::optional<std::pair<std::int32_t, std::int32_t>> stored,
                           std::uint32_t width, std::uint32_t height,
                           const std::vector<ScreenRect>& work_areas) {
  // Capped at 1048576 before the cast, so that a huge unsigned size cannot turn negative.
  const auto w = static_cast<std::int32_t>(std::min<std::uint32_t>(width, 1 << 20));
  const auto h = static_cast<std::int32_t>(std::min<std::uint32_t>(height, 1 << 20));
  if (!stored) {
    if (work_areas.empty()) return {MARGIN, MARGIN};
    // The first area counts as the primary one. At 0, 0 with width 1920, a strip 300 wide goes to
    // x = 1920 - 300 - 16 = 1604, y = 16.
    const ScreenRect& primary = work_areas.front();
    return clamp_into(primary, {primary.x + primary.width - w - MARGIN, primary.y + MARGIN}, w, h);
  }
  const ScreenPoint point{stored->first, stored->second};
  if (work_areas.empty()) return point;
  // Distance is taken from the strip's top-left corner; on a tie the area listed first wins.
  const auto nearest = std::min_element(
      work_areas.begin(), work_areas.end(), [&](const ScreenRect& a, const ScreenRect& b) {
        return squared_distance(a, point) < squared_distance(b, point);
      });
  return clamp_into(*nearest, point, w, h);
}

void handle_strip_events(AppState& state) {
  for (const StripEvent& event : state.strip.events->drain()) {
    switch (event.kind) {
      case StripEvent::Kind::left_click:
        state.page = Page::schedule;
        show_details_window(state);
        break;
      case StripEvent::Kind::right_click:
        // The mode is stored rather than a flag, so that follow_ticker_strip can tell when the
        // setting has changed.
        state.strip.dismissed_in = state.settings.windows_ticker_mode;
        break;
      case StripEvent::Kind::moved:
        // Stored as reported, even if partly off screen; strip_position pulls it in at the next
        // show.
        state.settings.windows_floating_pos =
            std::pair<std::int32_t, std::int32_t>{event.position.x, event.position.y};
        save_current_settings(state);
        break;
    }
  }
}

void follow_ticker_strip(AppState& state) {
  TickerStripState& strip = state.strip;
  if (strip.strip == nullptr) return;
  const WindowsTickerMode mode = state.settings.windows_ticker_mode;
  // Switching from floating_window to off clears the dismissal here, so switching back shows the
  // strip again.
  if (strip.dismissed_in && *strip.dismissed_in != mode) strip.dismissed_in.reset();
  if (mode != WindowsTickerMode::floating_window || strip.dismissed_in) {
    hide_strip(strip);
    return;
  }
  // An empty shown_title never equals a text, so a hidden strip goes on to be drawn.
  if (strip.shown_title == state.ticker_title) return;
  const auto image = render_ticker_image(state.ticker_title);
  // A failed drawing takes the old text down too, and the empty title makes the next call try
  // again.
  if (!image) {
    hide_strip(strip);
    return;
  }
  strip.strip->show({image->width, image->height, image->pixels},
                    strip_position(state.settings.windows_floating_pos, image->width, image->height,
                                   strip.strip->work_areas()));
  strip.shown_title = state.ticker_title;
}

}  // namespace orbilane
