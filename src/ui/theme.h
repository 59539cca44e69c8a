// ImGui's look for the `theme` setting. The views' own colours are fixed and
// do not follow it; only ImGui's widgets (plain buttons, check boxes, lists,
// text fields, scroll bars) change.
#pragma once

#include <imgui.h>

#include "core/app_settings.h"

namespace orbilane {

// ImGui's standard dark colours for `dark`; its standard light colours for
// `light` and for `follow_system`, which reads no system preference.
void apply_theme(Theme theme, ImGuiStyle& style);

}  // namespace orbilane
