// The settings reader on any bytes: it never fails other than by saying why,
// and whatever it accepts survives a save and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "main/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orbilane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParsedSettings parsed = parse_settings(text);
  if (!parsed.settings) {
    FUZZ_CHECK(!parsed.problem.reason.empty());
    return 0;
  }
  for (const ResetKey& reset : parsed.reset) FUZZ_CHECK(!reset.problem.reason.empty());
  std::string saved;
  FUZZ_CHECK(serialize_settings(*parsed.settings, saved).ok());
  const ParsedSettings reread = parse_settings(saved);
  FUZZ_CHECK(reread.settings.has_value());
  FUZZ_CHECK(reread.reset.empty());
  FUZZ_CHECK(*reread.settings == *parsed.settings);
  return 0;
}
