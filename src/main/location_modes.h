// The command line's place search: --find-location, and --location, which
// runs another mode at a place of the city atlas for this run only.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/app_settings.h"
#include "main/print_modes.h"

namespace orbilane {

// Exit status when no place matches a query.
inline constexpr int NO_PLACE_STATUS = 2;

// Prints the ten best matches of the query, one a line: the place's label,
// latitude, longitude and zone, separated by tabs.
int find_location_mode(const PrintContext& context, std::string_view query);

// The settings moved to the best match of the query (name, coordinates and
// zone, as choosing the place in the window would), or the exit status after
// the reason went to `err`.
std::variant<AppSettings, int> settings_at_location(const AppSettings& settings,
                                                    std::string_view query, std::ostream& err);

// The line that says the settings name a time zone the database does not
// hold, for the modes that compute times; nothing when the zone is known.
std::optional<std::string> unknown_zone_note(const AppSettings& settings);

}  // namespace orbilane
