// Moving the settings to another place: a preset of the location box or a
// place of the city atlas, chosen in the window or named on the command line.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atlas/atlas.h"
#include "core/app_settings.h"

namespace orbilane {

struct AppState;
struct LocationPreset;

LocationChoice location_of(const LocationPreset& preset);

// Moves the settings to the place, saves them and recomputes the days.
void choose_location(AppState& state, const LocationChoice& choice);

// Searches need at least this many letters: one letter matches thousands of
// places and says nothing.
inline constexpr std::size_t MIN_SEARCH_LETTERS = 2;

// What the location box lists for the text typed into it: the presets whose
// name matches (all of them for an empty text), then, from two letters on,
// the best matches of the city atlas.
struct LocationOffer {
  std::string label;
  LocationChoice choice;
  bool preset = false;
};
std::vector<LocationOffer> location_offers(AppState& state, std::string_view typed);

}  // namespace orbilane
