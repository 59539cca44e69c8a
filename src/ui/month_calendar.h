// The month calendar under the header bar: any day of any month from 1900 to
// 2100, one button per day.
#pragma once

#include "app/app_state.h"

namespace orbilane::ui {

void draw_month_calendar(AppState& state);

}  // namespace orbilane::ui
