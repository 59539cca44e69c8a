#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ticker_strip.h"

// GLFW's native X11 access, declared as glfw3native.h declares it: that
// header would also want the XRandR headers, which nothing here uses.
extern "C" {
Display* glfwGetX11Display(void);
Window glfwGetX11Window(GLFWwindow* window);
}

namespace orbilane {
namespace {

// The strip's ground: the ticker's light text and coloured badges are drawn
// for a dark panel.
constexpr std::uint8_t GROUND[3] = {0x1F, 0x29, 0x37};

// A press that moves the strip less than this far is a click, not a drag.
constexpr int DRAG_THRESHOLD = 3;

// The strip is no window of its own for the task bar or the pager: set on
// the unmapped window, as the window manager reads it when mapping. Added to
// what GLFW put there (the "above" state of a floating window).
void keep_off_task_bar(GLFWwindow* window) {
  Display* display = glfwGetX11Display();
  if (display == nullptr) return;
  Atom states[] = {XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
                   XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)};
  XChangeProperty(display, glfwGetX11Window(window), XInternAtom(display, "_NET_WM_STATE", False),
                  XA_ATOM, 32, PropModeAppend, reinterpret_cast<unsigned char*>(states), 2);
}

// Makes the strip's hidden window with a context of its own; nothing when
// the window system refuses one.
GLFWwindow* create_strip_window() {
  // A context of its own with the defaults (a compatibility profile), so the
  // finished pixels are simply drawn; the details window's renderer and its
  // context are left alone.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_DECORATED, GLFW_FALSE);
  glfwWindowHint(GLFW_FLOATING, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
  glfwWindowHint(GLFW_FOCUSED, GLFW_FALSE);
  glfwWindowHint(GLFW_FOCUS_ON_SHOW, GLFW_FALSE);
  glfwWindowHintString(GLFW_X11_CLASS_NAME, "orbilane");
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "orbilane-strip");
  GLFWwindow* window = glfwCreateWindow(40, 40, "Orbilane ticker", nullptr, nullptr);
  glfwDefaultWindowHints();
  if (window != nullptr) keep_off_task_bar(window);
  return window;
}

// The window and its context are made when the strip is first shown: most
// sessions never show it, and on a software renderer a context costs tens of
// milliseconds of the start.
class GlfwTickerStrip final : public TickerStrip {
 public:
  explicit GlfwTickerStrip(std::function<void(StripEvent)> sink) : sink_(std::move(sink)) {}
  ~GlfwTickerStrip() override {
    if (window_ != nullptr) glfwDestroyWindow(window_);
  }
  GlfwTickerStrip(const GlfwTickerStrip&) = delete;
  GlfwTickerStrip& operator=(const GlfwTickerStrip&) = delete;

  void show(const RgbaImageView& image, ScreenPoint position) override {
    if (window_ == nullptr && (refused_ || !open_window())) return;
    compose(image);
    glfwSetWindowSize(window_, static_cast<int>(width_), static_cast<int>(height_));
    glfwSetWindowPos(window_, position.x, position.y);
    if (!glfwGetWindowAttrib(window_, GLFW_VISIBLE)) glfwShowWindow(window_);
    draw();
  }

  void hide() override {
    dragging_ = false;
    if (window_ != nullptr) glfwHideWindow(window_);
  }

  std::vector<ScreenRect> work_areas() const override {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);  // the primary first
    std::vector<ScreenRect> areas;
    for (int i = 0; i < count; ++i) {
      ScreenRect area;
      glfwGetMonitorWorkarea(monitors[i], &area.x, &area.y, &area.width, &area.height);
      if (area.width > 0 && area.height > 0) areas.push_back(area);
    }
    return areas;
  }

 private:
  bool open_window() {
    window_ = create_strip_window();
    // Asked once: a window system that refused a window shows no strip.
    refused_ = window_ == nullptr;
    if (refused_) return false;
    glfwSetWindowUserPointer(window_, this);
    glfwSetWindowRefreshCallback(window_, [](GLFWwindow* w) { of(w).draw(); });
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
      of(w).on_button(button, action);
    });
    glfwSetCursorPosCallback(window_,
                             [](GLFWwindow* w, double, double) { of(w).on_cursor_moved(); });
    return true;
  }

  static GlfwTickerStrip& of(GLFWwindow* window) {
    return *static_cast<GlfwTickerStrip*>(glfwGetWindowUserPointer(window));
  }

  // The image over the strip's ground, once per new image, so that a
  // redraw only hands the finished pixels over.
  void compose(const RgbaImageView& image) {
    width_ = image.width;
    height_ = image.height;
    pixels_.assign(image.pixels.begin(), image.pixels.end());
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
      const unsigned alpha = pixels_[i + 3];
      for (std::size_t c = 0; c < 3; ++c) {
        pixels_[i + c] =
            static_cast<std::uint8_t>((pixels_[i + c] * alpha + GROUND[c] * (255 - alpha)) / 255);
      }
      pixels_[i + 3] = 255;
    }
  }

  void draw() {
    if (pixels_.empty() || !glfwGetWindowAttrib(window_, GLFW_VISIBLE)) return;
    GLFWwindow* previous = glfwGetCurrentContext();
    glfwMakeContextCurrent(window_);
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(GROUND[0] / 255.0f, GROUND[1] / 255.0f, GROUND[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Rows run top to bottom: start at the top-left corner and step down.
    glRasterPos2f(-1.0f, 1.0f);
    glPixelZoom(1.0f, -1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels_.data());
    glfwSwapBuffers(window_);
    glfwMakeContextCurrent(previous);
  }

  ScreenPoint cursor_on_screen() const {
    int x = 0;
    int y = 0;
    double cx = 0.0;
    double cy = 0.0;
    glfwGetWindowPos(window_, &x, &y);
    glfwGetCursorPos(window_, &cx, &cy);
    return {x + static_cast<int>(cx), y + static_cast<int>(cy)};
  }

  void on_button(int button, int action) {
    if (button == GLFW_MOUSE_BUTTON_RIGHT && action == GLFW_PRESS) {
      sink_({StripEvent::Kind::right_click, {}});
    }
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    if (action == GLFW_PRESS) {
      dragging_ = true;
      moved_ = false;
      grab_ = cursor_on_screen();
      glfwGetWindowPos(window_, &start_.x, &start_.y);
      return;
    }
    if (action != GLFW_RELEASE || !dragging_) return;
    dragging_ = false;
    if (!moved_) {
      sink_({StripEvent::Kind::left_click, {}});
      return;
    }
    ScreenPoint end;
    glfwGetWindowPos(window_, &end.x, &end.y);
    sink_({StripEvent::Kind::moved, end});
  }

  void on_cursor_moved() {
    if (!dragging_) return;
    const ScreenPoint now = cursor_on_screen();
    const int dx = now.x - grab_.x;
    const int dy = now.y - grab_.y;
    if (!moved_ && std::abs(dx) < DRAG_THRESHOLD && std::abs(dy) < DRAG_THRESHOLD) return;
    moved_ = true;
    glfwSetWindowPos(window_, start_.x + dx, start_.y + dy);
  }

  GLFWwindow* window_ = nullptr;
  bool refused_ = false;
  std::function<void(StripEvent)> sink_;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
  std::vector<std::uint8_t> pixels_;
  bool dragging_ = false;
  bool moved_ = false;
  ScreenPoint grab_;   // the cursor on the screen when the drag began
  ScreenPoint start_;  // the strip's corner then
};

}  // namespace

std::unique_ptr<TickerStrip> create_glfw_ticker_strip(std::function<void(StripEvent)> sink) {
  return std::make_unique<GlfwTickerStrip>(std::move(sink));
}

}  // namespace orbilane
