/*
 * Works from one copy of the updater's state per frame: announce_updates takes it and the other
 * functions read it, so they see the previous offer until it has run.
 */
#include "app/update_actions.h"

namespace orbilane {

void announce_updates(AppState& state) {
  state.update_view = state.update_state->get();
  const UpdateInfo* offered = available_update(state);
  if (!offered || offered->version == state.update_opened_version) return;
  // Remembered by version, so closing the window does not bring it back for the same release.
  state.update_opened_version = offered->version;
  show_details_window(state);
}

const UpdateInfo* available_update(const AppState& state) {
  const auto* available = state.update_view.as<UpdateState::Available>();
  return available ? &available->info : nullptr;
}

bool update_offer_due(const AppState& state) {
  const UpdateInfo* offered = available_update(state);
  // A later release differs from the version put off and is offered again.
  return offered && offered->version != state.update_reminded_version;
}

void remind_me_later(AppState& state) {
  if (const UpdateInfo* offered = available_update(state)) {
    state.update_reminded_version = offered->version;
  }
}

void install_offered_update(AppState& state) {
  if (const UpdateInfo* offered = available_update(state)) {
    state.services.start_update_install(*offered);
  }
}

}  // namespace orbilane
