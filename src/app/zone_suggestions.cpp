/*
 * Looks zone names up in the database and ranks them against typed text, folding both sides alike
 * before they are compared.
 */
#include "app/zone_suggestions.h"

#include <array>

#include "app/app_state.h"
#include "astronomy/time_zone.h"
#include "atlas/atlas.h"

namespace orbilane {

bool zone_is_known(const AppSettings& settings) {
  return ZoneId::find(settings.timezone).has_value();
}

std::vector<std::string> zone_suggestions(AppState& state, std::string_view typed,
                                          std::size_t limit) {
  const std::string query = fold_for_search(typed);
  if (query.empty() || ZoneId::find(typed)) return {};
  // The list is read once, the first time it is needed.
  if (!state.zone_names && state.services.zone_names)
    state.zone_names = state.services.zone_names();
  // Still unset when no service supplies the list; a later call tries again.
  if (!state.zone_names) return {};
  // One bucket per match rank, each keeping the order of zone_names, so the alphabetical order
  // rests on that list.
  std::array<std::vector<std::string>, 3> by_rank;
  for (const std::string& name : *state.zone_names) {
    if (const auto rank = name_match_rank(fold_for_search(name), query)) {
      by_rank[static_cast<std::size_t>(*rank)].push_back(name);
    }
  }
  std::vector<std::string> suggestions;
  for (auto& ranked : by_rank) {
    for (auto& name : ranked) {
      // Tested before each push, so a limit of 0 gives nothing.
      if (suggestions.size() == limit) return suggestions;
      suggestions.push_back(std::move(name));
    }
  }
  return suggestions;
}

}  // namespace orbilane
