#include "app/settings_actions.h"

#include "app/frame_loop.h"
#include "app/zone_suggestions.h"

namespace orbilane {
namespace {

void check_launch_at_login(AppState& state) {
  if (!state.status_item) return;
  state.status_item->set_menu_checked(TrayMenuItem::launch_at_login,
                                      state.settings.launch_at_login);
}

void report(AppState& state, const std::string& failure) {
  set_failure_message(state, failure);
  if (failure == state.reported_save_failure) return;
  state.reported_save_failure = failure;
  state.services.report_failure(failure);
}

void take_failed_save(AppState& state, const Failure& failure) {
  state.save_confirmation.reset();
  report(state, "Could not save settings: " + failure.message);
  // The login entry is only as good as the file's word: an entry the file
  // contradicts would be undone, or redone, at the next start.
  if (state.settings.launch_at_login != state.saved_settings.launch_at_login) {
    state.settings.launch_at_login = state.saved_settings.launch_at_login;
    // Putting the entry back as it was is all that can be tried; whether it
    // worked is what check_launch_at_login reads back from the system.
    ignore_failure(state.services.set_launch_at_login(state.settings.launch_at_login));
    check_launch_at_login(state);
  }
}

}  // namespace

bool apply_launch_at_login(AppState& state) {
  const bool enabled = state.settings.launch_at_login;
  if (const Result<void> changed = state.services.set_launch_at_login(enabled); !changed) {
    state.settings.launch_at_login = !enabled;
    check_launch_at_login(state);
    report(state, "Could not change launch at login: " + changed.failure().message);
    return false;
  }
  check_launch_at_login(state);
  return true;
}

void save_current_settings(AppState& state, std::optional<std::string> confirmation) {
  state.save_confirmation = std::move(confirmation);
  state.services.save_settings(state.settings);
  // A writer that finished already (no thread of its own) is heard at once.
  follow_settings_saves(state);
}

void follow_settings_saves(AppState& state) {
  std::vector<SaveOutcome> outcomes = state.save_outcomes->drain();
  if (outcomes.empty()) return;
  // Later writes replace earlier ones, so the last one tells what the file
  // holds.
  SaveOutcome& last = outcomes.back();
  if (!last.written) {
    take_failed_save(state, last.written.failure());
    return;
  }
  state.saved_settings = std::move(last.settings);
  state.reported_save_failure.clear();
  if (state.save_confirmation) {
    set_status_message(state, *std::exchange(state.save_confirmation, std::nullopt));
  } else if (state.status_message && state.status_message->failure) {
    state.status_message.reset();
  }
}

void follow_settings_file(AppState& state) {
  // Our own write still on its way would read as someone else's edit.
  if (state.settings != state.saved_settings) return;
  auto look = state.services.look_at_settings_file(state.settings_file_stamp);
  if (!look) return;
  // The first look finds the file the settings were loaded from (or that
  // could not be used then, which start-up has already said).
  const bool first_look = state.settings_file_stamp.empty();
  state.settings_file_stamp = std::move(look->stamp);
  if (first_look) return;
  if (!look->settings) {
    if (!look->problem.empty()) {
      set_failure_message(state, "settings.toml was changed outside Orbilane and cannot be used (" +
                                     look->problem +
                                     "); the next change made here will overwrite it");
    }
    return;
  }
  if (*look->settings == state.saved_settings) return;
  const bool login_changed = look->settings->launch_at_login != state.settings.launch_at_login;
  state.settings = *look->settings;
  state.saved_settings = std::move(*look->settings);
  if (login_changed) (void)apply_launch_at_login(state);
  refresh_all(state);
  set_status_message(state, "Settings reloaded from settings.toml");
}

void apply_settings_change(AppState& state, const AppSettings& before) {
  // A refused login registration is shown instead of the confirmation; the
  // other changes are saved all the same.
  const bool login_followed =
      state.settings.launch_at_login == before.launch_at_login || apply_launch_at_login(state);
  // With a zone the database does not hold, the page warns instead: saying
  // "applied" would vouch for times that are New York's.
  const bool zone_known = zone_is_known(state.settings);
  if (login_followed && !zone_known) state.status_message.reset();
  save_current_settings(state, login_followed && zone_known
                                   ? std::optional<std::string>("Settings saved and applied")
                                   : std::nullopt);
  refresh_all(state);
}

void set_auto_update(AppState& state, bool enabled) {
  state.settings.auto_update = enabled;
  save_current_settings(state);
}

}  // namespace orbilane
