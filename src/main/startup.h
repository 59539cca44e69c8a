// The process entries: prepare the files, load the settings, pick a mode.
#pragma once

#include "core/app_settings.h"

namespace orbilane {

// Runs the details window with the loaded settings until the user quits, and
// returns the process's exit status.
using WindowEntry = int (*)(const AppSettings& settings);

// The window program's entry: every mode, the application mode through
// `run_window`.
int run_process(int argc, char** argv, WindowEntry run_window);

// The launcher's entry: every mode but the application mode, which it hands,
// with the whole command line, to the window program before reading or
// printing anything (the window program does both).
int run_launcher(int argc, char** argv);

}  // namespace orbilane
