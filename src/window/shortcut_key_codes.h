// The shortcut keys as the window's ImGui backend (GLFW) codes them: it
// stores GLFW key codes in ImGui's KeysDown, so the views look them up there.
#pragma once

#include <GLFW/glfw3.h>

#include "ui/details_window.h"

namespace orbilane {

inline constexpr ui::ShortcutKeyCodes GLFW_SHORTCUT_KEY_CODES{.comma = GLFW_KEY_COMMA,
                                                              .t = GLFW_KEY_T};

}  // namespace orbilane
