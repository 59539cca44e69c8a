/*
 * Answers place queries from the city atlas, either by listing matches or by moving a copy of the
 * settings to the best one. Both go through matching_places, which loads the atlas on each call
 * and returns either a non-empty list or an exit status whose reason is already on the error
 * stream, so callers just pass the status on.
 */
#include "main/location_modes.h"

#include <fmt/format.h>

#include <ostream>

#include "astronomy/time_zone.h"
#include "main/atlas_file.h"
#include "platform/unicode_text.h"

namespace orbilane {
namespace {

constexpr std::size_t FOUND_PLACES = 10;

// The matches of the query, or the exit status once the reason is written.
std::variant<std::vector<Place>, int> matching_places(std::string_view query, std::size_t limit,
                                                      std::ostream& err) {
  const Result<Atlas> atlas = load_atlas();
  if (!atlas) {
    err << "orbilane: " << atlas.failure().message << '\n';
    return 1;
  }
  const Atlas& loaded = *atlas;
  std::vector<Place> places;
  // The search yields indices into the atlas, which is local to this call, so the places are
  // copied out before it goes away.
  for (const std::size_t index : search_atlas(loaded, query, limit)) {
    places.push_back(loaded.places[index]);
  }
  if (places.empty()) {
    // The query goes back to a terminal: no control characters.
    err << "orbilane: no place matches \"" << spaces_for_control_characters(query) << "\"\n";
    return NO_PLACE_STATUS;
  }
  return places;
}

}  // namespace

int find_location_mode(const PrintContext& context, std::string_view query) {
  auto found = matching_places(query, FOUND_PLACES, context.err);
  if (const int* status = std::get_if<int>(&found)) return *status;
  for (const Place& place : std::get<std::vector<Place>>(found)) {
    context.out << fmt::format("{}\t{:.4f}\t{:.4f}\t{}\n", place_label(place), place.latitude,
                               place.longitude, place.zone);
  }
  return 0;
}

std::variant<AppSettings, int> settings_at_location(const AppSettings& settings,
                                                    std::string_view query, std::ostream& err) {
  // A limit of 1 keeps the first match, and front() below is valid because an empty result has
  // already become a status.
  auto found = matching_places(query, 1, err);
  if (const int* status = std::get_if<int>(&found)) return *status;
  AppSettings moved = settings;
  move_to_location(moved, location_of(std::get<std::vector<Place>>(found).front()));
  return moved;
}

std::optional<std::string> unknown_zone_note(const AppSettings& settings) {
  if (ZoneId::find(settings.timezone)) return std::nullopt;
  // A default-constructed ZoneId supplies the name of the zone reported as the one in use.
  return fmt::format("orbilane: unknown time zone \"{}\" in settings.toml; times use {}",
                     spaces_for_control_characters(settings.timezone), ZoneId().name());
}

}  // namespace orbilane
