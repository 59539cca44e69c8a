// The details window's window-system operations and clipboard, for a window
// made with GLFW.
#pragma once

#include <memory>

#include "platform/clipboard.h"
#include "platform/loop_waker.h"
#include "platform/window_control.h"

struct GLFWwindow;

namespace orbilane {

std::unique_ptr<WindowControl> glfw_window_control(GLFWwindow* window);
// Text goes to the X11 CLIPBOARD selection, served by the program while it
// runs; an image goes through the desktop's clipboard program.
std::unique_ptr<Clipboard> glfw_clipboard(GLFWwindow* window);
// Wakes glfwWaitEvents; made after glfwInit, closed before glfwTerminate.
std::unique_ptr<LoopWaker> glfw_loop_waker();

}  // namespace orbilane
