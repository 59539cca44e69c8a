// The settings page: every stored setting that has a control, edited in
// place, and the export and action buttons.
#pragma once

#include "app/app_state.h"

namespace orbilane::ui {

// The page's body, inside the frame the details window lays out. Sets
// `changed` when a control changed a setting; the caller then saves and
// applies them. The export buttons act at once, "Quit Orbilane" asks the
// frame loop to stop.
void draw_settings_page(AppState& state, bool& changed);

}  // namespace orbilane::ui
