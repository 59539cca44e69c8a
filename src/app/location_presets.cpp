/*
 * Turns a preset into a LocationChoice and forwards to the general overload.
 */
#include "app/location_presets.h"

#include "app/location_choice.h"

namespace orbilane {

void choose_location(AppState& state, const LocationPreset& preset) {
  choose_location(state, location_of(preset));
}

}  // namespace orbilane
