// The day's 24 Horas as a two-column table of time ranges and lords, the
// running one marked, each row unfolding to its Sub-Horas.
#pragma once

#include "app/app_state.h"

namespace orbilane::ui {

void draw_schedule(AppState& state);

}  // namespace orbilane::ui
