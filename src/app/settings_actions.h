// What follows a change of the settings made in the window.
#pragma once

#include "app/app_state.h"

namespace orbilane {

// A control of the settings page changed the settings, which were `before`:
// the login registration and the menu's label follow a new launch-at-login
// value, then the settings are saved, the days are recomputed and the page
// confirms with "Settings saved and applied" (unless the time zone is one the
// database does not hold: the page then shows its warning instead and no
// confirmation). A failed save is not reported:
// the new values are in use all the same until the program ends.
void apply_settings_change(AppState& state, const AppSettings& before);

// Registers or unregisters the program to start at login as the setting
// says (the result is ignored: the setting keeps its value), and has the
// status item's menu read the same.
void apply_launch_at_login(AppState& state);

// The About page's check box: saved, with no message and no recomputing.
void set_auto_update(AppState& state, bool enabled);

}  // namespace orbilane
