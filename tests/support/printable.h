// Texts shown in parameterised test names and failure messages. The test
// listing keeps one test per line, so a case's text must stay on one line
// and in plain ASCII, whatever bytes the case feeds to the code under test.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace orbilane::testing {

// The text in double quotes: quotes and backslashes escaped, and every byte
// outside printable ASCII written as \xNN.
inline std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out + "\"";
}

}  // namespace orbilane::testing
