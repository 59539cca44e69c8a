// Release version numbers: "1.2.3", "v2", "1.1.0-beta.2".
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orbilane {

struct VersionTriple {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t patch = 0;

  // Major first, then minor, then patch.
  auto operator<=>(const VersionTriple&) const = default;
};

// White space trimmed, leading "v"/"V" dropped, cut at the first "-" or "+"
// (pre-release and build suffixes), split on "."; a missing minor or patch
// is 0 and pieces after the third are ignored. Each piece must be a decimal
// unsigned 32-bit number (a leading "+" allowed). Nothing otherwise.
std::optional<VersionTriple> parse_version_triple(std::string_view text);

}  // namespace orbilane
