// The desktop's light or dark preference, as the window follows it when the
// `theme` setting leaves the choice to the system.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace orbilane {

enum class ColourScheme : std::uint8_t { light, dark };

class DesktopAppearance {
 public:
  virtual ~DesktopAppearance() = default;
  // The preference now; light when the desktop states none or cannot be
  // asked. Safe to call from any thread.
  virtual ColourScheme colour_scheme() const = 0;
};

// The XDG desktop portal's `org.freedesktop.appearance` `color-scheme` on
// the session bus, read once and then followed through its change signal on
// a thread of its own; `changed` runs on that thread after each change.
// Without a bus or a portal it reports light and never changes.
std::unique_ptr<DesktopAppearance> system_desktop_appearance(std::function<void()> changed);

// The portal's value: 1 prefers dark; 0 (no preference), 2 (prefers light)
// and values a later portal may add read as light.
constexpr ColourScheme colour_scheme_of_portal_value(std::uint32_t value) {
  return value == 1 ? ColourScheme::dark : ColourScheme::light;
}

}  // namespace orbilane
