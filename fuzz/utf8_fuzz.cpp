// The UTF-8 helpers on any bytes, checked against each other: what decodes
// whole is valid, the lossy copy is always valid, trimming keeps a slice of
// the text, and the control-character filter keeps every other byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/unicode_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orbilane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  bool every_character_decodes = true;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    const Utf8Char c = decode_utf8_char(text, at);
    FUZZ_CHECK(c.length >= 1 && at + c.length <= text.size());
    if (!c.code) every_character_decodes = false;
    FUZZ_CHECK(!c.code || *c.code <= 0x10FFFF);
    FUZZ_CHECK(!c.code || *c.code < 0xD800 || *c.code > 0xDFFF);
    at += c.length;
  }
  FUZZ_CHECK(is_valid_utf8(text) == every_character_decodes);
  FUZZ_CHECK(decode_utf8(text).size() == characters);

  const std::string lossy = utf8_lossy(text);
  FUZZ_CHECK(is_valid_utf8(lossy));
  FUZZ_CHECK(!every_character_decodes || lossy == text);

  const std::string_view trimmed = trim_unicode_white_space(text);
  FUZZ_CHECK(trimmed.empty() || (trimmed.data() >= text.data() &&
                                 trimmed.data() + trimmed.size() <= text.data() + text.size()));

  const std::string printable = spaces_for_control_characters(text);
  FUZZ_CHECK(printable.size() <= text.size());
  FUZZ_CHECK(is_valid_utf8(printable) == every_character_decodes);
  for (const char32_t c : decode_utf8(printable)) FUZZ_CHECK(!is_unicode_control(c));
  return 0;
}
