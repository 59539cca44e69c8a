// The floating ticker strip: a small borderless window, always on top, that
// shows the drawn ticker image wherever the user drags it. Its clicks and
// drags arrive on the GUI thread while the loop waits for events; the sink
// given at creation only queues them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/status_item.h"

namespace orbilane {

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// A rectangle of the desktop in screen coordinates.
struct ScreenRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct StripEvent {
  enum class Kind : std::uint8_t {
    left_click,
    right_click,
    moved,  // a drag ended with the strip's top-left corner at `position`
  };
  Kind kind = Kind::left_click;
  ScreenPoint position;
  bool operator==(const StripEvent&) const = default;
};

class TickerStrip {
 public:
  virtual ~TickerStrip() = default;
  // Shows `image` (the strip takes its size) with the top-left corner at
  // `position`.
  virtual void show(const RgbaImageView& image, ScreenPoint position) = 0;
  virtual void hide() = 0;
  // The usable areas of the monitors (without panels), the primary first.
  virtual std::vector<ScreenRect> work_areas() const = 0;
};

// A strip drawn in a window of its own beside the details window (GLFW
// must be initialised), made when the strip is first shown; when the window
// system refuses one, showing the strip does nothing.
std::unique_ptr<TickerStrip> create_glfw_ticker_strip(std::function<void(StripEvent)> sink);

}  // namespace orbilane
