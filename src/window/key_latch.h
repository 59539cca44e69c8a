// Key presses that come and go between two frames. ImGui 1.86 only samples
// which keys are down when a frame starts, so a key pressed and released
// within one frame interval (a quick tap, a loaded machine) would never be
// seen. The latch keeps every press from GLFW's key callback until a frame
// has read it.
#pragma once

#include <array>

#include <imgui.h>

namespace orbilane {

class KeyLatch {
 public:
  // From GLFW's key callback (GLFW key codes, actions and modifier bits).
  void on_key(int key, int action, int mods);
  // Before ImGui::NewFrame: each key pressed since the last frame reads as
  // down in this frame, Ctrl as held when it was held with the press; a
  // key released meanwhile reads as up again in the next frame.
  void apply(ImGuiIO& io);

 private:
  static constexpr int KEY_COUNT = 512;  // ImGuiIO::KeysDown in 1.86

  std::array<bool, KEY_COUNT> pressed_{};   // since the last frame
  std::array<bool, KEY_COUNT> released_{};  // since the last frame
  std::array<bool, KEY_COUNT> down_{};      // as the callback last said
  std::array<bool, KEY_COUNT> forced_{};    // held down for the last frame
  bool ctrl_with_press_ = false;
  bool any_forced_ = false;
};

}  // namespace orbilane
