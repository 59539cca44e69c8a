// The window's look for the `theme` setting: ImGui's own widgets (plain
// buttons, check boxes, lists, text fields, scroll bars) take ImGui's
// standard light or dark colours, and the views' own colours their light or
// dark palette.
#pragma once

#include <imgui.h>

#include "core/app_settings.h"
#include "platform/desktop_appearance.h"

namespace orbilane {

// `light` and `dark` as they say; `follow_system` the desktop's preference.
constexpr ColourScheme colour_scheme_for(Theme theme, ColourScheme desktop) {
  switch (theme) {
    case Theme::light:
      return ColourScheme::light;
    case Theme::dark:
      return ColourScheme::dark;
    case Theme::follow_system:
      break;
  }
  return desktop;
}

// Installs the scheme's colours in `style` (keeping its sizes) and makes the
// views draw in its palette.
void apply_colour_scheme(ColourScheme scheme, ImGuiStyle& style);

// The same for a setting, with the desktop's preference for `follow_system`.
void apply_theme(Theme theme, ImGuiStyle& style, ColourScheme desktop = ColourScheme::light);

}  // namespace orbilane
