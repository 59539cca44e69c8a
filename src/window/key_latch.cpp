#include "window/key_latch.h"

#include <GLFW/glfw3.h>

#include <utility>

namespace orbilane {
namespace {

bool held(const ImGuiIO& io, int left, int right) {
  return io.KeysDown[left] || io.KeysDown[right];
}

// The modifiers as the GLFW backend derives them from the keys down.
void derive_modifiers(ImGuiIO& io) {
  io.KeyCtrl = held(io, GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL);
  io.KeyShift = held(io, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT);
  io.KeyAlt = held(io, GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT);
  io.KeySuper = held(io, GLFW_KEY_LEFT_SUPER, GLFW_KEY_RIGHT_SUPER);
}

}  // namespace

void KeyLatch::on_key(int key, int action, int mods) {
  if (key < 0 || key >= KEY_COUNT) return;
  if (action == GLFW_PRESS) {
    pressed_[key] = true;
    down_[key] = true;
    if ((mods & GLFW_MOD_CONTROL) != 0) ctrl_with_press_ = true;
  } else if (action == GLFW_RELEASE) {
    down_[key] = false;
    released_[key] = true;
  }
}

void KeyLatch::apply(ImGuiIO& io) {
  if (any_forced_) {
    for (int key = 0; key < KEY_COUNT; ++key) {
      if (forced_[key] && !down_[key]) io.KeysDown[key] = false;
    }
    forced_.fill(false);
    any_forced_ = false;
    derive_modifiers(io);
  }
  bool pressed_any = false;
  for (int key = 0; key < KEY_COUNT; ++key) {
    const bool released = std::exchange(released_[key], false);
    if (!pressed_[key]) continue;
    pressed_any = true;
    if (released && io.KeysDownDuration[key] >= 0.0f) {
      // Down in the last frame, let go and pressed again since: this frame
      // sees it up, the next one the new press.
      io.KeysDown[key] = false;
      continue;
    }
    pressed_[key] = false;
    if (io.KeysDown[key]) continue;  // still held: ImGui sees it anyway
    io.KeysDown[key] = true;
    forced_[key] = true;
    any_forced_ = true;
  }
  if (!pressed_any) return;
  derive_modifiers(io);
  if (ctrl_with_press_) io.KeyCtrl = true;
  ctrl_with_press_ = false;
  any_forced_ = true;  // the modifiers are derived again in the next frame
}

}  // namespace orbilane
