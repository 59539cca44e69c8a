// The "Day Chart" tab: the selected date's positions as a chart in the
// chosen style, filling the room left in the details frame.
#pragma once

#include "app/app_state.h"
#include "panchang/graha_table.h"

namespace orbilane::ui {

void draw_day_chart(const AppState& state, const GrahaTable& table);

}  // namespace orbilane::ui
