/*
 * Reads a tab-separated list of places and answers name searches over it. Parsing checks the
 * lines, orders the places by falling population and then builds folded search keys in vectors
 * that share the places' indices. A query is folded by the same function as the keys, so a plain
 * substring search can ignore case, accents and punctuation. Results are indices into the places,
 * best kind of match first and larger population first within a kind. Reordering the places
 * without rebuilding the keys would break that pairing.
 */
#include "atlas/atlas.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numeric>
#include <span>
#include <unordered_map>

#include "core/result.h"
#include "platform/unicode_text.h"

namespace orbilane {
namespace {

#include "atlas/latin_folding.inc"

// A run of consecutive characters, looked up by distance from `first`. An empty entry means the
// character has no plain form.
struct FoldingBlock {
  char32_t first;
  std::span<const std::string_view> plain;
};
constexpr std::array<FoldingBlock, 2> FOLDING_BLOCKS{{
    {FOLDING_BLOCK_00C0_FIRST, FOLDING_BLOCK_00C0},
    {FOLDING_BLOCK_1E00_FIRST, FOLDING_BLOCK_1E00},
}};

// The plain letters of a Latin letter with diacritics; empty for any other
// character.
std::string_view plain_letters(char32_t code) {
  for (const FoldingBlock& block : FOLDING_BLOCKS) {
    if (code >= block.first && code - block.first < block.plain.size()) {
      return block.plain[code - block.first];
    }
  }
  return {};
}

// Spaces, punctuation and symbols separate words; so do the typographic
// quotes and dashes of General Punctuation ("Kam’yanka").
bool separates_words(char32_t code) {
  // In ASCII everything but letters and digits separates, apostrophes included: "St. John's" folds
  // to "st john s".
  if (code < 0x80) {
    const char c = static_cast<char>(code);
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
  }
  // The multiplication and division signs sit among the accented Latin letters, so they are tested
  // singly.
  return (code >= 0x2000 && code <= 0x206F) || code == 0x00D7 || code == 0x00F7 ||
         is_unicode_white_space(code);
}

// Empty parts are kept, so an empty column still counts as a field: "a\t\tb" gives three parts,
// and empty text gives one. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The whole text must be the number: "", " 12" and "12x" all fail. `value` may already be written
// on failure, as with "12x", so callers must test the result first.
template <typename Number>
bool parse_number(std::string_view text, Number& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size();
}

// The order is the column order of an atlas line. The count is also spelled out as 7 in the error
// message below.
enum Field { NAME, REGION, COUNTRY, LATITUDE, LONGITUDE, ZONE, POPULATION, FIELD_COUNT };

// The place of one atlas line, or why the line is not one.
Result<Place> parse_place(std::string_view line) {
  const std::vector<std::string_view> fields = split(line, '\t');
  if (fields.size() != FIELD_COUNT) {
    return Failure{"expected 7 fields separated by tabs, found " + std::to_string(fields.size())};
  }
  Place place;
  place.name = fields[NAME];
  place.region = fields[REGION];
  place.country = fields[COUNTRY];
  place.zone = fields[ZONE];
  // The region is not required; place_label leaves an empty one out.
  if (place.name.empty() || place.country.empty() || place.zone.empty()) {
    return Failure{"the name, country and zone must not be empty"};
  }
  if (!is_valid_utf8(line)) return Failure{"not valid UTF-8"};
  // from_chars accepts "nan", and the negated `<=` rejects it where a test for `> 90.0` would let
  // it through.
  if (!parse_number(fields[LATITUDE], place.latitude) || !(std::abs(place.latitude) <= 90.0)) {
    return Failure{"the latitude must be a number from -90 to 90"};
  }
  if (!parse_number(fields[LONGITUDE], place.longitude) || !(std::abs(place.longitude) <= 180.0)) {
    return Failure{"the longitude must be a number from -180 to 180"};
  }
  if (!parse_number(fields[POPULATION], place.population)) {
    return Failure{"the population must be a whole number"};
  }
  return place;
}

// Relies on folded text, where a single space is the one separator between words.
bool starts_word_at(std::string_view text, std::size_t at) {
  return at == 0 || text[at - 1] == ' ';
}

// Whether some word of `folded` starts with `qualifier`.
bool has_word_starting(std::string_view folded, std::string_view qualifier) {
  // The first hit may lie inside a word, so later ones are tried too: "or" in "york ormond" is
  // found at 1, then at 5, where a word starts. An empty qualifier would match any text, so the
  // caller tests for it.
  for (std::size_t at = folded.find(qualifier); at != std::string_view::npos;
       at = folded.find(qualifier, at + 1)) {
    if (starts_word_at(folded, at)) return true;
  }
  return false;
}

// Ranks index the result lists in search_atlas, so this must exceed the highest rank
// name_match_rank returns.
constexpr int RANKS = 3;

}  // namespace

// A separator writes nothing at once; it marks a space that is added before the next kept
// character. Runs therefore collapse and no space stands at either end: " New--York! " becomes
// "new york".
std::string fold_for_search(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  bool pending_space = false;
  const auto append = [&](std::string_view piece) {
    if (pending_space && !folded.empty()) folded += ' ';
    pending_space = false;
    folded += piece;
  };
  for (std::size_t at = 0; at < text.size();) {
    // Most names are plain ASCII: no decoding needed for those bytes.
    if (const auto byte = static_cast<unsigned char>(text[at]); byte < 0x80) {
      ++at;
      if (separates_words(byte)) {
        pending_space = true;
      } else {
        const char lower = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
        append(std::string_view(&lower, 1));
      }
      continue;
    }
    const Utf8Char c = decode_utf8_char(text, at);
    const std::string_view bytes = text.substr(at, c.length);
    at += c.length;
    // Bytes that decode to no character are dropped without breaking the word.
    if (!c.code) continue;
    const char32_t code = *c.code;
    if (separates_words(code)) {
      pending_space = true;
    } else if (code < 0x80) {
      const char ascii = static_cast<char>(code);
      const char lower =
          ascii >= 'A' && ascii <= 'Z' ? static_cast<char>(ascii - 'A' + 'a') : ascii;
      append(std::string_view(&lower, 1));
    } else if (const std::string_view plain = plain_letters(code); !plain.empty()) {
      append(plain);
    } else {
      // Characters without a plain form keep their own bytes, so upper and lower case stay
      // distinct for them.
      append(bytes);
    }
  }
  return folded;
}

// The first malformed line ends the parse, and its problem is returned in place of an atlas.
std::variant<Atlas, AtlasProblem> parse_atlas(std::string_view text) {
  Atlas atlas;
  std::size_t line_number = 0;
  for (std::string_view line : split(text, '\n')) {
    // Counted before blank and comment lines are skipped, so a reported number matches the text.
    ++line_number;
    // Done before the empty test so that a blank line ending in CR LF is skipped, and so that the
    // CR does not spoil the population field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    Result<Place> parsed = parse_place(line);
    if (!parsed) return AtlasProblem{line_number, parsed.failure().message};
    atlas.places.push_back(std::move(*parsed));
  }
  // The generated file is already in this order; only another one is sorted.
  const auto larger = [](const Place& a, const Place& b) { return a.population > b.population; };
  // Must happen before the keys are built. search_atlas also relies on this order to stop early,
  // and equal populations keep their order in the text.
  if (!std::is_sorted(atlas.places.begin(), atlas.places.end(), larger)) {
    std::stable_sort(atlas.places.begin(), atlas.places.end(), larger);
  }
  // Regions and countries repeat thousands of times: each is folded once.
  std::unordered_map<std::string_view, std::string> folded;
  const auto fold_once = [&folded](const std::string& text) {
    // The map's keys are views into the strings of `atlas.places`, so the places must not change
    // while it is in use.
    auto [it, inserted] = folded.try_emplace(text);
    if (inserted) it->second = fold_for_search(text);
    return it->second;
  };
  const std::size_t count = atlas.places.size();
  atlas.name_keys.reserve(count);
  atlas.region_keys.reserve(count);
  atlas.country_keys.reserve(count);
  for (const Place& place : atlas.places) {
    atlas.name_keys.push_back(fold_for_search(place.name));
    atlas.region_keys.push_back(fold_once(place.region));
    atlas.country_keys.push_back(fold_once(place.country));
  }
  return atlas;
}

// Rank 0 is a name that starts with the query, 1 a later word that does, 2 a hit inside a word:
// "york" ranks 0 in "york" and 1 in "new york", while "ork" ranks 2 in both. An empty query
// matches nothing, so a search with just a qualifier finds no place.
std::optional<int> name_match_rank(std::string_view folded_name, std::string_view folded_query) {
  if (folded_query.empty()) return std::nullopt;
  const std::size_t at = folded_name.find(folded_query);
  if (at == std::string_view::npos) return std::nullopt;
  if (at == 0) return 0;
  return has_word_starting(folded_name, folded_query) ? 1 : 2;
}

std::vector<std::size_t> search_atlas(const Atlas& atlas, std::string_view query,
                                      std::size_t limit) {
  const std::size_t comma = query.find(',');
  // The comma is looked for in the raw query because folding turns it into a space. Further commas
  // become word breaks in the qualifier: "Paris, TX, US" looks for "tx us" within one region or
  // country.
  const std::string name = fold_for_search(query.substr(0, comma));
  const std::string qualifier =
      comma == std::string_view::npos ? std::string() : fold_for_search(query.substr(comma + 1));
  std::array<std::vector<std::size_t>, RANKS> by_rank;
  // Once rank 0 is full, no later place can enter the result, since places come by falling
  // population. A limit of 0 ends the loop at once.
  for (std::size_t i = 0; i < atlas.places.size() && by_rank[0].size() < limit; ++i) {
    const auto rank = name_match_rank(atlas.name_keys[i], name);
    if (!rank || by_rank[*rank].size() >= limit) continue;
    if (!qualifier.empty() && !has_word_starting(atlas.region_keys[i], qualifier) &&
        !has_word_starting(atlas.country_keys[i], qualifier)) {
      continue;
    }
    by_rank[*rank].push_back(i);
  }
  std::vector<std::size_t> matches;
  for (const auto& ranked : by_rank) {
    // Cannot go below zero, since no more than the room left is taken: with limit 5 and lists of
    // 3, 4 and 2, the result takes 3, 2 and 0.
    const std::size_t room = limit - matches.size();
    matches.insert(matches.end(), ranked.begin(),
                   ranked.begin() + static_cast<std::ptrdiff_t>(std::min(room, ranked.size())));
  }
  return matches;
}

std::string place_label(const Place& place) {
  std::string label = place.name;
  // A region that repeats the name is left out: Berlin in the region Berlin gives "Berlin,
  // Germany".
  if (!place.region.empty() && place.region != place.name) label += ", " + place.region;
  label += ", " + place.country;
  return label;
}

LocationChoice location_of(const Place& place) {
  return {place_label(place), place.latitude, place.longitude, place.zone};
}

}  // namespace orbilane
