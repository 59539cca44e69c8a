// The upper frame of the day page: the tab row with the chart-style buttons
// and the active tab's view.
#pragma once

#include "app/app_state.h"

namespace orbilane::ui {

void draw_details_area(AppState& state);

}  // namespace orbilane::ui
