// What follows a change of the settings made in the window.
#pragma once

#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/settings_saver.h"

namespace orbilane {

// A control of the settings page changed the settings, which were `before`:
// the login registration and the menu's label follow a new launch-at-login
// value, then the settings are saved and the days are recomputed. The page
// confirms with "Settings saved and applied" once the file holds them (unless
// the time zone is one the database does not hold: the page then shows its
// warning instead and no confirmation), or shows why it could not be written.
void apply_settings_change(AppState& state, const AppSettings& before);

// Registers or unregisters the program to start at login as the setting
// says, and has the status item's menu read the same. When the system
// refuses, the setting goes back to its old value (so the menu, the entry and
// the file keep telling the same story), the failure is shown, and false is
// returned.
bool apply_launch_at_login(AppState& state);

// The About page's check box: saved, with no message and no recomputing.
void set_auto_update(AppState& state, bool enabled);

// Hands the settings to the file's writer; `confirmation` is shown once the
// write has succeeded. Every save of the running program goes through here.
void save_current_settings(AppState& state, std::optional<std::string> confirmation = {});

// Takes in how the writes went. A failure is shown in the window in place of
// the status line, reported on standard error (once while it repeats), and a
// launch-at-login value the file does not hold is taken back, with the login
// entry and the menu.
void follow_settings_saves(AppState& state);

// The end of the run: waits for the writes still on their way. When the file
// does not hold the settings as the run left them (the last write failed,
// now or earlier), a launch-at-login value it lacks is taken back from the
// login entry, and the failure goes to standard error and the log, since no
// window is left to show it. Returns the exit status: 0, or 1 when the
// settings were not saved.
int finish_settings_saves(AppState& state, SettingsSaver& saver);

// Notices an edit of the settings file made outside the program (by hand,
// or by a print mode's first run) while no save of ours is on its way: a
// usable file becomes the settings in use, as if chosen in the window; an
// unusable one is left alone, with a warning that the next change made here
// will overwrite it.
void follow_settings_file(AppState& state);

}  // namespace orbilane
