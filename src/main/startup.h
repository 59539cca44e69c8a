// The process entries: prepare the files, load the settings, pick a mode.
#pragma once

#include <functional>

#include "core/app_settings.h"

namespace orbilane {

// Ends a running copy of the application and takes its place; false when
// another copy keeps running.
using TakeOver = std::function<bool()>;

// Runs the details window with the loaded settings until the user quits, and
// returns the process's exit status. It calls `take_over` once it knows the
// window can open (the display answered) and before showing it, and ends
// with status 0 without a window when that fails.
using WindowEntry = int (*)(const AppSettings& settings, const TakeOver& take_over);

// The window program's entry: every mode, the application mode through
// `run_window`.
int run_process(int argc, char** argv, WindowEntry run_window);

// The launcher's entry: every mode but the application mode, which it hands,
// with the whole command line, to the window program before reading or
// printing anything (the window program does both).
int run_launcher(int argc, char** argv);

}  // namespace orbilane
