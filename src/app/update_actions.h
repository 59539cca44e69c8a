// What the window does with the updater's news: the automatic opening for a
// newly available version, the offer dialog's "Remind Me Later", and the
// install buttons.
#pragma once

#include "app/app_state.h"

namespace orbilane {

// Copies the updater's state for this frame. When it offers a version that
// the window has not yet been opened for, the window is shown, on the page
// it had.
void announce_updates(AppState& state);

// The release this frame's copy offers, or null.
const UpdateInfo* available_update(const AppState& state);

// Whether the offer dialog is drawn: a release is offered that the user has
// not put off with "Remind Me Later".
bool update_offer_due(const AppState& state);

// Puts the offered release off: no dialog for it, the banner stays.
void remind_me_later(AppState& state);

// Starts installing the release this frame's copy offers.
void install_offered_update(AppState& state);

}  // namespace orbilane
