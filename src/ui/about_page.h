// The About page: the program, its makers, and where the updater stands.
#pragma once

#include "app/app_state.h"

namespace orbilane::ui {

// The page's body, inside the frame the details window lays out.
void draw_about_page(AppState& state);

}  // namespace orbilane::ui
