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

// The menu: id 0 is the root. The ticker line and its separator come first,
// then the items and their two separators in menu order. The ids of the
// items never change, so a host holding an old layout still clicks the
// right one.
inline constexpr std::int32_t MENU_ROOT = 0;
enum class EntryKind : std::uint8_t { ticker, separator, item };
struct MenuEntry {
  std::int32_t id;
  EntryKind kind;
  std::optional<TrayMenuItem> item;  // only for EntryKind::item
};
inline constexpr std::int32_t TICKER_ENTRY_ID = 10;
inline constexpr std::array<MenuEntry, 12> MENU_ENTRIES{{
    {TICKER_ENTRY_ID, EntryKind::ticker, std::nullopt},
    {11, EntryKind::separator, std::nullopt},
    {1, EntryKind::item, TrayMenuItem::open_details},
    {2, EntryKind::item, TrayMenuItem::copy_ticker_text},
    {3, EntryKind::separator, std::nullopt},
    {4, EntryKind::item, TrayMenuItem::settings},
    {5, EntryKind::item, TrayMenuItem::check_for_updates},
    {6, EntryKind::item, TrayMenuItem::about},
    {7, EntryKind::item, TrayMenuItem::launch_at_login},
    {12, EntryKind::item, TrayMenuItem::pause_alerts},
    {8, EntryKind::separator, std::nullopt},
    {9, EntryKind::item, TrayMenuItem::quit},
}};
bool is_menu_id(std::int32_t id);  // the root or an entry
std::optional<TrayMenuItem> menu_item_of(std::int32_t id);
std::int32_t menu_id_of(TrayMenuItem item);

using MenuLabels = std::array<std::string, TRAY_MENU_ITEM_COUNT>;
using MenuValue = std::variant<std::string, bool, std::int32_t>;
using MenuProperties = std::vector<std::pair<std::string, MenuValue>>;

// What the menu shows that can change: the ticker line (a disabled entry)
// and the state of the check items.
struct MenuContent {
  MenuLabels labels;
  std::string ticker;
  std::array<bool, TRAY_MENU_ITEM_COUNT> checked{};
};

// The properties of one menu id, only those named in `wanted` unless it is
// empty. An unknown id has none.
MenuProperties menu_properties(std::int32_t id, const MenuContent& content,
                               const std::vector<std::string>& wanted);

// Each known id of `ids` once, in menu order: what a group request answers,
// however often a caller repeats an id.
std::vector<std::int32_t> known_ids_once(const std::vector<std::int32_t>& ids);
// The unknown ids of `ids`, each once, in ascending order.
std::vector<std::int32_t> unknown_ids_once(std::vector<std::int32_t> ids);

// How long poll may wait for a bus whose next timeout is `deadline_us` on
// the monotonic clock (UINT64_MAX: none), in milliseconds, -1 for ever.
int poll_timeout_ms(std::uint64_t deadline_us, std::uint64_t now_us);

}  // namespace orbilane::sni
