/*
 * Turns the fixed menu table and the content passed in into the values a bus reply carries,
 * reorders icon pixels, and computes how long a poll may wait. The functions keep no state of
 * their own, so results depend on the arguments and the constant table alone. Menu ids are looked
 * up by linear search in that table; the root is not in it, so functions that accept the root test
 * for it separately.
 */
#include "platform/linux/sni_values.h"

#include <algorithm>
#include <limits>

namespace orbilane::sni {
namespace {

constexpr std::size_t BYTES_PER_PIXEL = 4;

bool wanted_property(const std::vector<std::string>& wanted, std::string_view name) {
  return wanted.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end();
}

const MenuEntry* entry_of(std::int32_t id) {
  const auto found = std::find_if(MENU_ENTRIES.begin(), MENU_ENTRIES.end(),
                                  [id](const MenuEntry& e) { return e.id == id; });
  return found == MENU_ENTRIES.end() ? nullptr : &*found;
}

}  // namespace

std::string item_bus_name(long pid) {
  // Process 4242 gets "org.kde.StatusNotifierItem-4242-1". The last number is fixed, so a second
  // item in one process would ask for the same name.
  return std::string(ITEM_INTERFACE) + "-" + std::to_string(pid) + "-1";
}

Pixmap pixmap_of(const RgbaImageView& image) {
  Pixmap pixmap{
      static_cast<std::int32_t>(image.width), static_cast<std::int32_t>(image.height), {}};
  const std::size_t count = std::size_t{image.width} * image.height;
  // Too few bytes for the stated size gives an empty 0 by 0 pixmap instead of a read past the end;
  // surplus bytes are ignored.
  if (image.pixels.size() < count * BYTES_PER_PIXEL) return {};
  pixmap.argb.resize(count * BYTES_PER_PIXEL);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* rgba = image.pixels.data() + i * BYTES_PER_PIXEL;
    std::uint8_t* argb = pixmap.argb.data() + i * BYTES_PER_PIXEL;
    // Alpha moves to the front: bytes 10 20 30 FF become FF 10 20 30.
    argb[0] = rgba[3];
    argb[1] = rgba[0];
    argb[2] = rgba[1];
    argb[3] = rgba[2];
  }
  return pixmap;
}

bool is_menu_id(std::int32_t id) {
  return id == MENU_ROOT || entry_of(id) != nullptr;
}

std::optional<TrayMenuItem> menu_item_of(std::int32_t id) {
  const MenuEntry* entry = entry_of(id);
  // Empty both for an unknown id and for an entry that carries no action, such as 3 or 10.
  return entry ? entry->item : std::nullopt;
}

std::int32_t menu_id_of(TrayMenuItem item) {
  for (const MenuEntry& entry : MENU_ENTRIES) {
    // An empty optional never equals an item, so the ticker and separators are passed over.
    if (entry.item == item) return entry.id;
  }
  return MENU_ROOT;
}

MenuProperties menu_properties(std::int32_t id, const MenuContent& content,
                               const std::vector<std::string>& wanted) {
  MenuProperties all;
  if (id == MENU_ROOT) {
    all.emplace_back("children-display", std::string("submenu"));
  } else if (const MenuEntry* entry = entry_of(id)) {
    switch (entry->kind) {
      case EntryKind::ticker:
        // Shown, never chosen: it is there to be read on hosts without a
        // tooltip or a label.
        all.emplace_back("label", content.ticker);
        all.emplace_back("enabled", false);
        break;
      case EntryKind::separator:
        all.emplace_back("type", std::string("separator"));
        break;
      case EntryKind::item: {
        // The enum value indexes both arrays, so labels and check states must be in the order of
        // TrayMenuItem. The dereference relies on the table giving each entry of this kind an
        // item.
        const auto index = static_cast<std::size_t>(*entry->item);
        all.emplace_back("label", content.labels[index]);
        all.emplace_back("enabled", true);
        if (is_check_item(*entry->item)) {
          all.emplace_back("toggle-type", std::string("checkmark"));
          all.emplace_back("toggle-state", std::int32_t{content.checked[index] ? 1 : 0});
        }
        break;
      }
    }
    all.emplace_back("visible", true);
  }
  MenuProperties chosen;
  for (auto& property : all) {
    if (wanted_property(wanted, property.first)) chosen.push_back(std::move(property));
  }
  return chosen;
}

std::vector<std::int32_t> known_ids_once(const std::vector<std::int32_t>& ids) {
  std::vector<std::int32_t> known;
  // Walking the table rather than the request removes repeats and sets the order: {4, 0, 4, 99,
  // 10} gives {0, 10, 4}.
  if (std::find(ids.begin(), ids.end(), MENU_ROOT) != ids.end()) known.push_back(MENU_ROOT);
  for (const MenuEntry& entry : MENU_ENTRIES) {
    if (std::find(ids.begin(), ids.end(), entry.id) != ids.end()) known.push_back(entry.id);
  }
  return known;
}

std::vector<std::int32_t> unknown_ids_once(std::vector<std::int32_t> ids) {
  std::erase_if(ids, is_menu_id);
  // std::unique drops only neighbouring repeats, so the sort has to come first.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

int poll_timeout_ms(std::uint64_t deadline_us, std::uint64_t now_us) {
  if (deadline_us == std::numeric_limits<std::uint64_t>::max()) return -1;
  // Also keeps the unsigned subtraction below from wrapping round.
  if (deadline_us <= now_us) return 0;
  // Rounded up, so the wait never ends just before the deadline and spins.
  const std::uint64_t wait_us = deadline_us - now_us;
  const std::uint64_t ms = wait_us / 1000 + (wait_us % 1000 != 0 ? 1 : 0);
  // A wait beyond what int holds is cut to its maximum, so it can end before the deadline.
  return static_cast<int>(std::min<std::uint64_t>(ms, std::numeric_limits<int>::max()));
}

}  // namespace orbilane::sni
