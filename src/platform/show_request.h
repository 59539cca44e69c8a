// Another start of the program (`orbilane --show`, a status bar's click)
// asks the running application to show its window. The request is a signal
// to the process that holds the single-instance lock, so it needs neither a
// display nor a session bus.
#pragma once

#include <sys/types.h>

#include <functional>

#include "platform/workers.h"

namespace orbilane {

// From now on requests are kept (counted) instead of ending the process,
// which is their default: call before the process can be named as the
// running application.
void hold_show_requests();

// From now on each request calls `on_request` on a worker of `workers`, until
// it stops. Requests kept before are delivered now.
void listen_for_show_requests(Workers& workers, std::function<void()> on_request);

// Asks the process `pid` to show its window; false when it cannot be asked.
bool request_show(pid_t pid);

}  // namespace orbilane
