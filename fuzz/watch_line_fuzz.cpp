// The watch mode's JSON strings on any text: a literal in quotes with no raw
// control character, every backslash starting one of JSON's escapes, valid
// UTF-8 staying valid, and the literal reading back as the text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "main/watch_mode.h"
#include "platform/unicode_text.h"

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text a JSON string literal stands for, when it is one. Only the
// escapes of control characters use \u, so those stay below 0x80.
std::optional<std::string> read_json_string(std::string_view literal) {
  if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
    const char c = literal[i];
    if (static_cast<unsigned char>(c) < 0x20 || c == '"') return std::nullopt;
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i + 1 >= literal.size()) return std::nullopt;
    switch (literal[i]) {
      case '"':
        text += '"';
        break;
      case '\\':
        text += '\\';
        break;
      case '/':
        text += '/';
        break;
      case 'b':
        text += '\b';
        break;
      case 'f':
        text += '\f';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      case 'u': {
        if (i + 5 >= literal.size()) return std::nullopt;
        int value = 0;
        for (std::size_t k = 1; k <= 4; ++k) {
          const int digit = hex_value(literal[i + k]);
          if (digit < 0) return std::nullopt;
          value = value * 16 + digit;
        }
        if (value >= 0x80) return std::nullopt;
        text += static_cast<char>(value);
        i += 4;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orbilane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string literal = json_string(text);
  const auto read_back = read_json_string(literal);
  FUZZ_CHECK(read_back.has_value());
  FUZZ_CHECK(*read_back == text);
  if (is_valid_utf8(text)) FUZZ_CHECK(is_valid_utf8(literal));
  return 0;
}
