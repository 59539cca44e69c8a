// The status item as a StatusNotifierItem on the session bus, with its menu
// as a dbusmenu object. One bus thread alone owns the connection; the
// setters hand it work and return at once, so a slow or hung bus never holds
// up the caller.
#pragma once

#include <memory>

#include "platform/linux/sd_bus_library.h"
#include "platform/linux/sni_values.h"
#include "platform/status_item.h"

namespace orbilane::sni {

// Nothing when the bus thread cannot be started. Without a session bus or a
// panel the item exists but is not hosted(); it registers with a panel that
// appears later.
std::unique_ptr<StatusItem> make_status_notifier_item(const sd::Library& sd, MenuLabels labels,
                                                      TrayEventSinks sinks);

}  // namespace orbilane::sni
