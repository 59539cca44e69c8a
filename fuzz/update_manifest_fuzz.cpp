// The update manifest's field scanner and the version parser on any text: no
// fault, a field found lies inside the text, and a version that parses reads
// back the same when written out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "updater/json_string_field.h"
#include "updater/version_triple.h"

namespace {

constexpr std::string_view KEYS[] = {"version",  "publishedAt", "notes", "macosUrl",
                                     "tag_name", "name",        ""};

void check_version(std::string_view text) {
  const auto version = orbilane::parse_version_triple(text);
  if (!version) return;
  const std::string written = std::to_string(version->major) + "." +
                              std::to_string(version->minor) + "." + std::to_string(version->patch);
  FUZZ_CHECK(orbilane::parse_version_triple(written) == version);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_version(text);
  for (const std::string_view key : KEYS) {
    if (const auto value = orbilane::json_string_field(text, key)) {
      FUZZ_CHECK(value->size() < text.size());
      check_version(*value);
    }
  }
  return 0;
}
