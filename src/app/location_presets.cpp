#include "app/location_presets.h"

#include "app/settings_actions.h"

namespace orbilane {

void choose_location(AppState& state, const LocationPreset& preset) {
  state.settings.location_name = preset.name;
  state.settings.latitude = preset.latitude;
  state.settings.longitude = preset.longitude;
  state.settings.timezone = preset.zone;
  save_current_settings(state);
  refresh_all(state);
}

}  // namespace orbilane
