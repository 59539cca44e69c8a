#include "platform/status_item.h"

namespace orbilane {

// No panel integration in this build: the application runs window-only.
std::unique_ptr<StatusItem> create_system_status_item(
    const std::array<std::string, TRAY_MENU_ITEM_COUNT>& /*labels*/, TrayEventSinks /*sinks*/) {
  return nullptr;
}

}  // namespace orbilane
