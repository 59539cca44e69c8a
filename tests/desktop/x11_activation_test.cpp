// Raising the window on a real X server: the activation request that reaches
// the window manager carries the server's time, never 0. A second
// connection plays the window manager: it announces _NET_ACTIVE_WINDOW and
// watches the root window for the request.
#include <GLFW/glfw3.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/glfw/x11_activation.h"
#include "platform/glfw_window.h"

namespace orbilane {
namespace {

class StandInWindowManager {
 public:
  StandInWindowManager() : display_(XOpenDisplay(nullptr)) {}
  ~StandInWindowManager() {
    if (display_) XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }

  void announce_active_window_support() {
    Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    XChangeProperty(display_, DefaultRootWindow(display_),
                    XInternAtom(display_, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&active), 1);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }

  // The next _NET_ACTIVE_WINDOW request, or nothing once the queue holds
  // none after the other side's requests were flushed.
  std::optional<XClientMessageEvent> activation_request() {
    XSync(display_, False);
    const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    XEvent event{};
    while (XCheckTypedEvent(display_, ClientMessage, &event)) {
      if (event.xclient.message_type == active) return event.xclient;
    }
    return std::nullopt;
  }

 private:
  Display* display_;
};

TEST(X11Activation, TheRequestCarriesTheServerTimeAndComesOnlyWhenAnnounced) {
  StandInWindowManager wm;
  ASSERT_TRUE(wm.ok());
  Display* app = XOpenDisplay(nullptr);
  ASSERT_NE(app, nullptr);
  const Window window = XCreateSimpleWindow(app, DefaultRootWindow(app), 0, 0, 10, 10, 0, 0, 0);

  // No window manager that announces the request: nothing is sent.
  EXPECT_FALSE(request_x11_activation(app, window, x11_server_time(app)));

  wm.announce_active_window_support();
  const Time first = x11_server_time(app);
  EXPECT_NE(first, 0u);
  ASSERT_TRUE(request_x11_activation(app, window, first));
  XSync(app, False);
  const auto request = wm.activation_request();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->window, window);
  EXPECT_EQ(request->data.l[0], 1);
  EXPECT_EQ(static_cast<Time>(request->data.l[1]), first);
  XCloseDisplay(app);
}

TEST(X11Activation, RaisingTheGlfwWindowSendsAFreshTimeStamp) {
  StandInWindowManager wm;
  ASSERT_TRUE(wm.ok());
  wm.announce_active_window_support();
  ASSERT_EQ(glfwInit(), GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  // The raise needs an X window, not a GL context: without one the GL driver
  // is never loaded, and the leak checker sees none of its unloaded memory.
  glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
  GLFWwindow* window = glfwCreateWindow(64, 64, "raise", nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  {
    const std::unique_ptr<WindowControl> control = glfw_window_control(window);
    control->raise();
    const auto request = wm.activation_request();
    ASSERT_TRUE(request);
    EXPECT_NE(request->data.l[1], 0);
  }
  glfwDestroyWindow(window);
  glfwTerminate();
}

}  // namespace
}  // namespace orbilane
