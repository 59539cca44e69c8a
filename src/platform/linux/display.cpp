/*
 * Tells whether DISPLAY or WAYLAND_DISPLAY holds a non-empty value; an empty one counts as unset.
 */
#include "platform/display.h"

#include <cstdlib>
#include <initializer_list>

namespace orbilane {

bool display_named() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return true;
  }
  return false;
}

}  // namespace orbilane
