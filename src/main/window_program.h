// Handing the application mode from the launcher to the window program.
#pragma once

namespace orbilane {

// Replaces this process with the window program, handing it `argv` as it is.
// Returns only when that fails, with status 1 after saying why on standard
// error.
int hand_over_to_window_program(char** argv);

}  // namespace orbilane
