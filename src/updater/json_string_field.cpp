#include "updater/json_string_field.h"

#include "platform/unicode_text.h"

namespace orbilane {

std::optional<std::string> json_string_field(std::string_view text, std::string_view key) {
  const std::string needle = "\"" + std::string(key) + "\"";
  const auto found = text.find(needle);
  if (found == std::string_view::npos) return std::nullopt;
  const auto colon = text.find(':', found + needle.size());
  if (colon == std::string_view::npos) return std::nullopt;

  std::size_t at = colon + 1;
  while (at < text.size()) {
    const auto c = decode_utf8_char(text, at);
    if (!c.code || !is_unicode_white_space(*c.code)) break;
    at += c.length;
  }
  if (at >= text.size() || text[at] != '"') return std::nullopt;

  // Byte by byte is enough: the bytes of a multi-byte UTF-8 character are
  // never a quote or a backslash.
  std::string value;
  for (++at; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') return value;
    if (c == '\\') {
      if (++at == text.size()) break;
      value += text[at];
      continue;
    }
    value += c;
  }
  return std::nullopt;
}

}  // namespace orbilane
