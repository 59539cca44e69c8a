// Finding and reading font files of the user's system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbilane {

// What a font has to be. `family` is a family name or a generic one such as
// "sans-serif"; with `exact_family` only a font of that very family answers,
// so a missing family does not quietly become whatever the system likes best.
// `must_cover` lists the characters the font needs to have glyphs for.
struct FontRequest {
  std::string family;
  bool bold = false;
  bool exact_family = false;
  std::u32string must_cover;

  bool operator==(const FontRequest&) const = default;
};

class FontLookup {
 public:
  virtual ~FontLookup() = default;
  // The file of the installed font that best answers the request, if any.
  virtual std::optional<std::string> find_font_file(const FontRequest& request) = 0;
  // The whole content of a file, or nothing when it cannot be read.
  virtual std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) = 0;
};

// The lookup of the running system (fontconfig on Linux).
FontLookup& system_font_lookup();

// Requests for the installed face that stands in for Arial, best first:
// Liberation Sans has Arial's metrics, so text keeps the widths it was laid
// out for; the generic sans-serif face is the last resort.
inline std::vector<FontRequest> arial_stand_in_requests(bool bold) {
  return {{"Liberation Sans", bold, true, {}},
          {"Arial", bold, true, {}},
          {"sans-serif", bold, false, {}}};
}

}  // namespace orbilane
