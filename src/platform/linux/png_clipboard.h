// An image on the Linux desktop's clipboard. GLFW serves text only, so a PNG
// goes through the desktop's clipboard program, which reads it on its
// standard input and leaves a copy of itself behind that goes on serving it
// after the program returns: wl-copy in a Wayland session, xclip on X11.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/program_runner.h"

namespace orbilane {

// The tools return within milliseconds; one that hangs (an X server that
// does not answer) must not hold the window for long.
inline constexpr std::chrono::milliseconds PNG_CLIPBOARD_TIME_LIMIT{3000};

// The clipboard program's command for a PNG. A session whose
// WAYLAND_DISPLAY is set and not empty is a Wayland one, even with DISPLAY
// set for XWayland; `wayland_display` is that variable (null when unset).
std::vector<std::string> png_clipboard_command(const char* wayland_display);

// Hands `png` to the program of `command`, or says why it did not take it.
Result<void> copy_png_with(ProgramRunner& programs, const std::vector<std::string>& command,
                           std::span<const std::uint8_t> png);

}  // namespace orbilane
