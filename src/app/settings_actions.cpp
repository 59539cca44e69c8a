#include "app/settings_actions.h"

#include "app/frame_loop.h"
#include "app/zone_suggestions.h"

namespace orbilane {

void apply_launch_at_login(AppState& state) {
  const bool enabled = state.settings.launch_at_login;
  state.services.set_launch_at_login(enabled);
  if (state.status_item) {
    state.status_item->set_menu_checked(TrayMenuItem::launch_at_login, enabled);
  }
}

void apply_settings_change(AppState& state, const AppSettings& before) {
  if (state.settings.launch_at_login != before.launch_at_login) apply_launch_at_login(state);
  state.services.save_settings(state.settings);
  refresh_all(state);
  // With a zone the database does not hold, the page warns instead: saying
  // "applied" would vouch for times that are New York's.
  if (zone_is_known(state.settings)) {
    set_status_message(state, "Settings saved and applied");
  } else {
    state.status_message.reset();
  }
}

void set_auto_update(AppState& state, bool enabled) {
  state.settings.auto_update = enabled;
  state.services.save_settings(state.settings);
}

}  // namespace orbilane
