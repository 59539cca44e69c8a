// The item's menu as a com.canonical.dbusmenu object: the seven items and two
// separators, their labels, and clicks handed to a sink. Lives on the bus
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/linux/sd_bus_library.h"
#include "platform/linux/sni_values.h"

namespace orbilane::sni {

class DbusMenu {
 public:
  DbusMenu(const sd::Library& sd, MenuLabels labels, std::function<void(TrayMenuItem)> on_menu);
  DbusMenu(const DbusMenu&) = delete;
  DbusMenu& operator=(const DbusMenu&) = delete;

  // Puts the menu object on the bus (the object lives as long as the bus).
  int attach(sd_bus* bus);
  // A new label; a host that listens (`bus` not null) hears of it at once.
  void set_label(sd_bus* bus, TrayMenuItem item, std::string label);
  std::uint32_t revision() const { return revision_; }

  // Reached from the bus's handlers.
  const sd::Library& sd;
  const MenuLabels& labels() const { return labels_; }
  void clicked(std::int32_t id) const;

 private:
  MenuLabels labels_;
  std::function<void(TrayMenuItem)> on_menu_;
  std::uint32_t revision_ = 1;
};

// Appends a dbusmenu property map, a{sv}.
int append_menu_properties(const sd::Library& sd, sd_bus_message* m,
                           const MenuProperties& properties);

}  // namespace orbilane::sni
