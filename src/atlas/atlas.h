// The offline city atlas: the places the location search offers, read from
// the atlas text the program carries, and the search over them. Pure: the
// caller reads the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/app_settings.h"

namespace orbilane {

struct Place {
  std::string name;        // as the place writes it, diacritics included ("São Paulo")
  std::string region;      // first-level region; empty when the atlas has none
  std::string country;     // the country's common English name
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
  std::string zone;        // IANA time-zone name
  std::uint64_t population = 0;
};

struct Atlas {
  // Largest first, so that among equal matches the larger place comes first.
  std::vector<Place> places;
  // The folded name, region and country of each place, in the same order.
  std::vector<std::string> name_keys;
  std::vector<std::string> region_keys;
  std::vector<std::string> country_keys;
};

// Why an atlas text cannot be used, and where.
struct AtlasProblem {
  std::size_t line = 0;  // 1-based
  std::string reason;
};

// Lines of name, region, country, latitude, longitude, zone and population
// separated by tabs; empty lines and lines starting with '#' are skipped.
std::variant<Atlas, AtlasProblem> parse_atlas(std::string_view text);

// The text as searching compares it: lower case, Latin letters without their
// diacritics ("São" -> "sao", "Straße" -> "strasse"), and every run of
// spaces and punctuation as one space, none at either end.
std::string fold_for_search(std::string_view text);

// The best matches of `query`, at most `limit`, as indices into
// `atlas.places`. A query is a name, optionally followed by a comma and a
// region or country ("pune, india"). Names that start with the query come
// first, then names with a word that starts with it, then names that hold it
// elsewhere; within each, the larger place first. A query that folds to
// nothing matches nothing.
std::vector<std::size_t> search_atlas(const Atlas& atlas, std::string_view query,
                                      std::size_t limit);

// Whether `name` (already folded) matches the folded query at all, and how
// well: 0 for a prefix, 1 for a word start, 2 anywhere else. For lists that
// are not in the atlas, such as the presets.
std::optional<int> name_match_rank(std::string_view folded_name, std::string_view folded_query);

// "Pune, Maharashtra, India": the name, the region when there is one and it
// is not the name itself ("Shanghai, China"), and the country.
std::string place_label(const Place& place);

// The place as the settings take it, named by its label.
LocationChoice location_of(const Place& place);

}  // namespace orbilane
