#include "app/location_choice.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/app_state.h"
#include "app/location_presets.h"
#include "app/settings_actions.h"

namespace orbilane {
namespace {

// Enough to pick from without scrolling far; a longer list means the text
// needs another letter.
constexpr std::size_t ATLAS_OFFERS = 12;

// The atlas is read the first time a search needs it, not at start: the
// window opens as fast as before, and a user who never searches never pays.
const Atlas* atlas_of(AppState& state) {
  if (!state.atlas && !state.atlas_error && state.services.load_atlas) {
    Result<Atlas> loaded = state.services.load_atlas();
    if (!loaded) {
      state.atlas_error = loaded.failure();
      state.services.log_info("City search unavailable: " + state.atlas_error->message);
    } else {
      state.atlas = std::make_shared<const Atlas>(std::move(*loaded));
    }
  }
  return state.atlas.get();
}

std::size_t letters_in(std::string_view folded) {
  std::size_t count = 0;
  for (const char c : folded) count += c != ' ';
  return count;
}

}  // namespace

LocationChoice location_of(const LocationPreset& preset) {
  return {std::string(preset.name), preset.latitude, preset.longitude, std::string(preset.zone)};
}

void choose_location(AppState& state, const LocationChoice& choice) {
  move_to_location(state.settings, choice);
  save_current_settings(state);
  refresh_all(state);
}

std::vector<LocationOffer> location_offers(AppState& state, std::string_view typed) {
  const std::string query = fold_for_search(typed);
  // The presets that match, ranked as the atlas's places are; in their own
  // order within a rank, and all of them for an empty text.
  std::vector<std::pair<int, const LocationPreset*>> presets;
  for (const LocationPreset& preset : LOCATION_PRESETS) {
    const auto rank = query.empty() ? 0 : name_match_rank(fold_for_search(preset.name), query);
    if (rank) presets.emplace_back(*rank, &preset);
  }
  std::stable_sort(presets.begin(), presets.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<LocationOffer> offers;
  for (const auto& [rank, preset] : presets) {
    offers.push_back({std::string(preset->name), location_of(*preset), true});
  }
  if (letters_in(query) < MIN_SEARCH_LETTERS) return offers;
  const Atlas* atlas = atlas_of(state);
  if (atlas == nullptr) return offers;
  for (const std::size_t index : search_atlas(*atlas, typed, ATLAS_OFFERS)) {
    const LocationChoice choice = location_of(atlas->places[index]);
    offers.push_back({choice.name, choice, false});
  }
  return offers;
}

}  // namespace orbilane
