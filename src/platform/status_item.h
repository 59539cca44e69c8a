// The ticker's place in the desktop's panel: an icon image, a text title, a
// tooltip and a menu of seven items. Clicks and menu choices arrive on
// whatever thread the implementation uses; it hands them to the sinks given
// at creation, which only queue them and wake the frame loop.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace orbilane {

// The menu items in menu order; separators follow copy_ticker_text and
// launch_at_login.
enum class TrayMenuItem : std::uint8_t {
  open_details,
  copy_ticker_text,
  settings,
  check_for_updates,
  about,
  launch_at_login,
  quit,
};
inline constexpr std::size_t TRAY_MENU_ITEM_COUNT = 7;

enum class TrayButton : std::uint8_t { left, right, middle };
enum class TrayClickKind : std::uint8_t { pressed, released, double_click, other };

struct TrayEvent {
  TrayButton button = TrayButton::left;
  TrayClickKind kind = TrayClickKind::pressed;
  bool operator==(const TrayEvent&) const = default;
};

struct TrayEventSinks {
  std::function<void(TrayEvent)> on_click;
  std::function<void(TrayMenuItem)> on_menu;
};

// An RGBA image, 8 bits per channel, straight alpha, rows top to bottom.
struct RgbaImageView {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::span<const std::uint8_t> pixels;
};

class StatusItem {
 public:
  virtual ~StatusItem() = default;
  // The icon: the image itself and square forms of it, for panels that fit
  // a wide image badly or take only square ones. False when the item cannot
  // show the image (the caller then falls back to a text title).
  virtual bool set_icon(const RgbaImageView& image, std::span<const RgbaImageView> squares) = 0;
  virtual void set_title(const std::string& title) = 0;
  // The ticker text for panels that write a text beside a square icon,
  // whatever the image and the title show.
  virtual void set_label(const std::string& label) = 0;
  virtual void set_tooltip(const std::string& tooltip) = 0;
  virtual void set_menu_label(TrayMenuItem item, const std::string& label) = 0;
  // Whether a panel shows the item now, so that a hidden window can be
  // brought back through it. Any thread may ask.
  virtual bool hosted() const = 0;
};

// The desktop's status item with the given menu labels, or nothing when this
// system cannot offer one at all. A desktop without a panel yet gets an item
// that is not hosted(); it appears once a panel does.
std::unique_ptr<StatusItem> create_system_status_item(
    const std::array<std::string, TRAY_MENU_ITEM_COUNT>& labels, TrayEventSinks sinks);

}  // namespace orbilane
