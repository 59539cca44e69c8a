// The status-bar application: the details window, its frame loop and the
// worker threads, until the user quits.
#pragma once

#include "core/app_settings.h"
#include "main/startup.h"

namespace orbilane {

// Returns the process's exit status.
int run_gui_application(const AppSettings& settings, const TakeOver& take_over);

}  // namespace orbilane
