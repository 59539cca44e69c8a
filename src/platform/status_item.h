// The ticker's place in the desktop's panel: an icon image, a text title, a
// tooltip and a menu of seven items under a line that reads the ticker. Clicks and menu choices
// arrive on whatever thread the implementation uses; it hands them to the sinks given at creation,
// which only queue them and wake the frame loop.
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
// pause_alerts.
enum class TrayMenuItem : std::uint8_t {
  open_details,
  copy_ticker_text,
  settings,
  check_for_updates,
  about,
  launch_at_login,
  pause_alerts,
  quit,
};
inline constexpr std::size_t TRAY_MENU_ITEM_COUNT = 8;

// Items that carry a check mark instead of a state in their label.
constexpr bool is_check_item(TrayMenuItem item) {
  return item == TrayMenuItem::launch_at_login;
}

enum class TrayButton : std::uint8_t { left, right, middle };
// menu_opening: the panel is about to show the item's menu (whatever button
// opened it), the moment to bring what the menu reads up to date.
enum class TrayClickKind : std::uint8_t { pressed, released, double_click, other, menu_opening };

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
  // A heading (the ticker, which some panels show as the only tooltip
  // line) and the lines below it.
  virtual void set_tooltip(const std::string& title, const std::string& body) = 0;
  // The menu's first line, which no one can choose: the ticker and the time
  // left, for panels that show neither label nor tooltip.
  virtual void set_menu_ticker(const std::string& text) = 0;
  // Only for is_check_item() items.
  virtual void set_menu_checked(TrayMenuItem item, bool checked) = 0;
  // A new label for an item whose words say its state (pause or resume).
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
