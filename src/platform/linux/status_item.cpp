#include "platform/status_item.h"

#include "platform/notifier.h"

#include "platform/linux/sd_bus_library.h"
#include "platform/linux/sni_status_item.h"

namespace orbilane {

// Without libsystemd the application runs window-only.
std::unique_ptr<StatusItem> create_system_status_item(
    const std::array<std::string, TRAY_MENU_ITEM_COUNT>& labels, TrayEventSinks sinks) {
  const sd::Library* sd = sd::library();
  if (!sd) return nullptr;
  return sni::make_status_notifier_item(*sd, labels, std::move(sinks));
}

// The status item carries the notifications on its bus connection.
Notifier* notifier_of(StatusItem* item) {
  return dynamic_cast<Notifier*>(item);
}

}  // namespace orbilane
