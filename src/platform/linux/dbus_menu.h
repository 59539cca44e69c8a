// The item's menu as a com.canonical.dbusmenu object: the ticker line, the
// items and the separators, with clicks and the menu's opening handed
// to sinks. Lives on the bus thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/linux/sd_bus_library.h"
#include "platform/linux/sni_values.h"

namespace orbilane::sni {

class DbusMenu {
 public:
  DbusMenu(const sd::Library& sd, MenuLabels labels, std::function<void(TrayMenuItem)> on_menu,
           std::function<void()> on_opening);
  DbusMenu(const DbusMenu&) = delete;
  DbusMenu& operator=(const DbusMenu&) = delete;

  // Puts the menu object on the bus (the object lives as long as the bus).
  int attach(sd_bus* bus);
  // New content; a host that listens (`bus` not null) hears of it at once.
  void set_ticker(sd_bus* bus, std::string text);
  void set_checked(sd_bus* bus, TrayMenuItem item, bool checked);
  void set_label(sd_bus* bus, TrayMenuItem item, std::string label);
  std::uint32_t revision() const { return revision_; }

  // Reached from the bus's handlers.
  const sd::Library& sd;
  const MenuContent& content() const { return content_; }
  void clicked(std::int32_t id) const;
  void opening() const {
    if (on_opening_) on_opening_();
  }

 private:
  void changed(sd_bus* bus, std::int32_t id, const std::vector<std::string>& properties);

  MenuContent content_;
  std::function<void(TrayMenuItem)> on_menu_;
  std::function<void()> on_opening_;
  std::uint32_t revision_ = 1;
};

// Appends a dbusmenu property map, a{sv}.
int append_menu_properties(const sd::Library& sd, sd_bus_message* m,
                           const MenuProperties& properties);

}  // namespace orbilane::sni
