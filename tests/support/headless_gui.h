// Real ImGui frames of a view without a window or a GPU. The fonts are the
// window's own (built once per process and shared), input goes in through
// io the way the GLFW backend feeds it (GLFW key codes in KeyMap), and what a
// frame drew is read back from its draw data, so a test finds a widget by its
// text and clicks it.
//
// ImGui 1.86 reacts to input one frame late: hovering uses the window
// rectangles of the previous frame, and a value changed by a click shows in
// the text of the next frame. Run frame(2) before the first click, and
// frame() after an action before asserting on what is drawn.
#pragma once

#include <imgui.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/app_settings.h"
#include "support/drawn_frame.h"
#include "ui/fonts.h"

namespace orbilane::ui {
struct ShortcutKeyCodes;
}  // namespace orbilane::ui

namespace orbilane::testing {

struct HeadlessGuiOptions {
  ImVec2 display_size{760.0f, 740.0f};  // logical points
  float content_scale = 1.0f;           // device pixels per point
  Theme theme = Theme::follow_system;   // as the settings start
};

// The window's fonts as every HeadlessGui of that content scale uses them,
// built on first use. Ends the process with a message when the fonts are not
// installed (scripts/install-deps.sh installs them).
const WindowFonts& shared_window_fonts(float content_scale = 1.0f);

// The window's shortcut keys at the GLFW codes key() presses, as the window
// program passes them.
ui::ShortcutKeyCodes glfw_shortcut_key_codes();

class HeadlessGui {
 public:
  using View = std::function<void()>;

  // Makes an ImGui context of its own over the shared fonts.
  explicit HeadlessGui(View view, HeadlessGuiOptions options = {});
  ~HeadlessGui();
  HeadlessGui(const HeadlessGui&) = delete;
  HeadlessGui& operator=(const HeadlessGui&) = delete;

  // n whole frames: NewFrame, the view, Render.
  void frame(int n = 1);
  // Moves the mouse to `at` (one frame), presses the left button (one
  // frame) and releases it (one frame).
  void click_at(ImVec2 at);
  // Clicks the middle of the text `label` as the last frame drew it; false
  // when no run of the last frame reads exactly `label`.
  bool click(std::string_view label);
  // Presses `glfw_key` (a GLFW_KEY_* code) for one frame, with Ctrl held if
  // asked, and releases it in the next.
  void key(int glfw_key, bool ctrl = false);
  // Types UTF-8 text as character events in one frame.
  void type(std::string_view text);
  // Turns the mouse wheel over `at` by `lines` (positive scrolls up).
  void wheel(ImVec2 at, float lines);

  // What the last frame drew.
  DrawnFrame drawn() const;
  const WindowFonts& fonts() const { return *fonts_; }
  ImGuiContext* context() const { return context_; }
  ImGuiIO& io();
  const HeadlessGuiOptions& options() const { return options_; }

  // What the view copied; what a paste reads.
  std::string clipboard;

 private:
  View view_;
  HeadlessGuiOptions options_;
  const WindowFonts* fonts_ = nullptr;
  ImGuiContext* context_ = nullptr;
};

}  // namespace orbilane::testing
