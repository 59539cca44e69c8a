// What the panel item and its menu say on the bus, kept apart from the bus
// itself: the menu's entries and their properties, pixels in the item
// protocol's byte order, and the bus loop's wait.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/status_item.h"

namespace orbilane::sni {

inline constexpr const char* ITEM_PATH = "/StatusNotifierItem";
inline constexpr const char* ITEM_INTERFACE = "org.kde.StatusNotifierItem";
inline constexpr const char* MENU_PATH = "/MenuBar";
inline constexpr const char* MENU_INTERFACE = "com.canonical.dbusmenu";
inline constexpr const char* WATCHER_NAME = "org.kde.StatusNotifierWatcher";
inline constexpr const char* WATCHER_PATH = "/StatusNotifierWatcher";
inline constexpr const char* ITEM_ID = "orbilane";
inline constexpr const char* ITEM_TITLE = "Orbilane";

// The well-known name the item takes on the session bus.
std::string item_bus_name(long pid);

// One image of the item's icon: width, height and ARGB32 pixels in network
// byte order (bytes A, R, G, B), straight alpha.
struct Pixmap {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> argb;
  bool operator==(const Pixmap&) const = default;
};
Pixmap pixmap_of(const RgbaImageView& image);

// The menu: id 0 is the root; the items and the two separators follow in
// menu order with ids 1 to 9.
inline constexpr std::int32_t MENU_ROOT = 0;
struct MenuEntry {
  std::int32_t id;
  std::optional<TrayMenuItem> item;  // nothing for a separator
};
inline constexpr std::array<MenuEntry, 9> MENU_ENTRIES{{
    {1, TrayMenuItem::open_details},
    {2, TrayMenuItem::copy_ticker_text},
    {3, std::nullopt},
    {4, TrayMenuItem::settings},
    {5, TrayMenuItem::check_for_updates},
    {6, TrayMenuItem::about},
    {7, TrayMenuItem::launch_at_login},
    {8, std::nullopt},
    {9, TrayMenuItem::quit},
}};
bool is_menu_id(std::int32_t id);  // the root or an entry
std::optional<TrayMenuItem> menu_item_of(std::int32_t id);
std::int32_t menu_id_of(TrayMenuItem item);

using MenuLabels = std::array<std::string, TRAY_MENU_ITEM_COUNT>;
using MenuValue = std::variant<std::string, bool>;
using MenuProperties = std::vector<std::pair<std::string, MenuValue>>;

// The properties of one menu id, only those named in `wanted` unless it is
// empty. An unknown id has none.
MenuProperties menu_properties(std::int32_t id, const MenuLabels& labels,
                               const std::vector<std::string>& wanted);

// How long poll may wait for a bus whose next timeout is `deadline_us` on
// the monotonic clock (UINT64_MAX: none), in milliseconds, -1 for ever.
int poll_timeout_ms(std::uint64_t deadline_us, std::uint64_t now_us);

}  // namespace orbilane::sni
