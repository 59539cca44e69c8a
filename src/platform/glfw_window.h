// The details window's window-system operations and clipboard, for a window
// made with GLFW.
#pragma once

#include <memory>

#include "platform/clipboard.h"
#include "platform/window_control.h"

struct GLFWwindow;

namespace orbilane {

std::unique_ptr<WindowControl> glfw_window_control(GLFWwindow* window);
// The X11 CLIPBOARD selection, served by the program while it runs.
std::unique_ptr<Clipboard> glfw_clipboard(GLFWwindow* window);

}  // namespace orbilane
