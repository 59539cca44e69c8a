// Help with the time-zone field: the database's names that match what is
// typed, and whether the settings name a zone the database holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_settings.h"

namespace orbilane {

struct AppState;

// Shown under the field, instead of the confirmation, while the settings name
// a zone the database does not hold.
inline constexpr std::string_view UNKNOWN_ZONE_WARNING =
    "Unknown time zone: times use America/New_York until a valid name is entered";

bool zone_is_known(const AppSettings& settings);

// Up to `limit` zone names for the typed text, matched as the location search
// matches place names ("kolk" and "asia kol" find Asia/Kolkata): names that
// start with it first, then names with a part that does, then the rest, each
// in alphabetical order. Nothing for an empty text or a name that is already
// a zone.
std::vector<std::string> zone_suggestions(AppState& state, std::string_view typed,
                                          std::size_t limit);

}  // namespace orbilane
