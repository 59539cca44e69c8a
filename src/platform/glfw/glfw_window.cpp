#include "platform/glfw_window.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

#include "platform/glfw/x11_activation.h"
#include "platform/linux/png_clipboard.h"
#include "platform/program_runner.h"

// GLFW's two X11 accessors, declared as glfw3native.h does: that header
// also pulls in the XRandR headers, a build dependency for nothing else.
extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* window);

namespace orbilane {
namespace {

// Focus with a real time stamp where the X server gives one; GLFW's own
// request (time stamp 0) elsewhere.
void activate(GLFWwindow* window) {
  Display* display = glfwGetX11Display();
  const Window x11_window = display != nullptr ? glfwGetX11Window(window) : None;
  if (x11_window == None ||
      !request_x11_activation(display, x11_window, x11_server_time(display))) {
    glfwFocusWindow(window);
  }
}

class GlfwWindowControl final : public WindowControl {
 public:
  explicit GlfwWindowControl(GLFWwindow* window) : window_(window) {}

  void raise() override {
    // Window managers place a re-mapped window anew; putting it back where
    // it was before mapping keeps it where the user left it.
    if (hidden_) glfwSetWindowPos(window_, saved_x_, saved_y_);
    hidden_ = false;
    glfwShowWindow(window_);
    glfwRestoreWindow(window_);
    activate(window_);
  }

  void lower() override {
    if (!hidden_) glfwGetWindowPos(window_, &saved_x_, &saved_y_);
    hidden_ = true;
    glfwHideWindow(window_);
  }

  void minimise() override { glfwIconifyWindow(window_); }

  bool shown() const override {
    return glfwGetWindowAttrib(window_, GLFW_VISIBLE) == GLFW_TRUE &&
           glfwGetWindowAttrib(window_, GLFW_ICONIFIED) == GLFW_FALSE;
  }

 private:
  GLFWwindow* window_;
  bool hidden_ = false;
  int saved_x_ = 0;
  int saved_y_ = 0;
};

class GlfwClipboard final : public Clipboard {
 public:
  explicit GlfwClipboard(GLFWwindow* window) : window_(window) {}
  Result<void> set_text(const std::string& text) override {
    glfwSetClipboardString(window_, text.c_str());
    return {};
  }

  Result<void> set_png(std::span<const std::uint8_t> png) override {
    return copy_png_with(system_program_runner(),
                         png_clipboard_command(std::getenv("WAYLAND_DISPLAY")), png);
  }

 private:
  GLFWwindow* window_;
};

}  // namespace

std::unique_ptr<WindowControl> glfw_window_control(GLFWwindow* window) {
  return std::make_unique<GlfwWindowControl>(window);
}

std::unique_ptr<Clipboard> glfw_clipboard(GLFWwindow* window) {
  return std::make_unique<GlfwClipboard>(window);
}

}  // namespace orbilane
