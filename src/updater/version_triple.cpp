/*
 * Turns version text into three numbers by narrowing one string view, splitting it at the dots and
 * parsing the pieces; a single bad piece rejects the whole text.
 */
#include "updater/version_triple.h"

#include <array>
#include <limits>

#include "platform/unicode_text.h"

namespace orbilane {
namespace {

std::optional<std::uint32_t> parse_piece(std::string_view piece) {
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  if (piece.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : piece) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Tested after every digit, so value is at most 4294967295 before the next multiplication and
    // the 64-bit sum cannot wrap.
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<VersionTriple> parse_version_triple(std::string_view text) {
  text = trim_unicode_white_space(text);
  while (!text.empty() && (text.front() == 'v' || text.front() == 'V')) text.remove_prefix(1);
  text = text.substr(0, text.find_first_of("-+"));

  // The defaults stand only for pieces the text never reaches: "v2" gives 2, 0, 0, but "1."
  // overwrites the second with an empty piece, which is refused.
  std::array<std::string_view, 3> pieces{"", "0", "0"};
  for (std::size_t count = 0; count < pieces.size();) {
    const auto dot = text.find('.');
    pieces[count++] = text.substr(0, dot);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  const auto major = parse_piece(pieces[0]);
  const auto minor = parse_piece(pieces[1]);
  const auto patch = parse_piece(pieces[2]);
  if (!major || !minor || !patch) return std::nullopt;
  return VersionTriple{*major, *minor, *patch};
}

}  // namespace orbilane
