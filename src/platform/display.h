// Whether the environment names a display for the window at all.
#pragma once

namespace orbilane {

// False when neither an X display nor a Wayland one is named: the window
// cannot open, whatever else is done.
bool display_named();

}  // namespace orbilane
