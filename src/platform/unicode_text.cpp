/*
 * Walks UTF-8 text one character at a time to trim, repair, escape or validate it. Each loop calls
 * decode_utf8_char at a byte offset and advances by the length it returns, which is at least 1, so
 * the loops end on any input. What counts as malformed is decided in that one function; its
 * callers differ in what they do when the code is missing: put a replacement, copy the bytes,
 * escape them or reject the text.
 */
#include "platform/unicode_text.h"

#include <fmt/format.h>

#include <cstdint>

namespace orbilane {

// `at` must be below text.size(), because the lead byte is read unchecked. E2 82 AC builds 0x02,
// 0x82 and then 0x20AC, with length 3. E2 82 followed by "A" gives no code and length 2, so the
// "A" is decoded next and not lost.
Utf8Char decode_utf8_char(std::string_view text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t continuations = 0;
  char32_t code = 0;
  // The allowed range of the first continuation byte rules out overlong
  // forms, surrogates and code points above U+10FFFF.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  // C0 and C1 could only encode values below 0x80, so they fall to the last branch as malformed,
  // with length 1.
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2, code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3, code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {std::nullopt, 1};
  }
  for (std::size_t k = 1; k <= continuations; ++k) {
    if (at + k >= text.size()) return {std::nullopt, k};
    const auto next = static_cast<std::uint8_t>(text[at + k]);
    if (next < low || next > high) return {std::nullopt, k};
    // Only the first continuation byte has a narrowed range; later ones may be anything from 80 to
    // BF.
    low = 0x80, high = 0xBF;
    code = (code << 6) | (next & 0x3F);
  }
  return {code, continuations + 1};
}

bool is_unicode_white_space(char32_t code) {
  return (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 ||
         code == 0x1680 || (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 ||
         code == 0x202F || code == 0x205F || code == 0x3000;
}

std::string_view trim_unicode_white_space(std::string_view text) {
  // With these starting values, empty text or nothing but white space leaves `begin` not below
  // `end`, and the result is an empty view.
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto c = decode_utf8_char(text, at);
    // A malformed sequence counts as content, so trimming stops at it and keeps its bytes.
    if (!c.code || !is_unicode_white_space(*c.code)) {
      if (begin == text.size()) begin = at;
      end = at + c.length;
    }
    at += c.length;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

std::string utf8_lossy(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto c = decode_utf8_char(text, at);
    if (c.code) {
      out.append(text.substr(at, c.length));
    } else {
      out.append("\xEF\xBF\xBD");
    }
    at += c.length;
  }
  return out;
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto c = decode_utf8_char(text, at);
    out.push_back(c.code.value_or(U'\uFFFD'));
    at += c.length;
  }
  return out;
}

bool is_unicode_control(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

std::string spaces_for_control_characters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto c = decode_utf8_char(text, at);
    if (c.code && is_unicode_control(*c.code)) {
      out.push_back(' ');
    } else {
      out.append(text.substr(at, c.length));
    }
    at += c.length;
  }
  return out;
}

namespace {

std::string control_escape(char32_t code) {
  switch (code) {
    case U'\t':
      return "\\t";
    case U'\n':
      return "\\n";
    case U'\r':
      return "\\r";
    default:
      return code < 0x80 ? fmt::format("\\x{:02x}", static_cast<unsigned>(code))
                         : fmt::format("\\u{:04x}", static_cast<unsigned>(code));
  }
}

}  // namespace

std::string escaped_for_terminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto c = decode_utf8_char(text, at);
    if (!c.code) {
      for (const char byte : text.substr(at, c.length)) {
        out += fmt::format("\\x{:02x}", static_cast<unsigned char>(byte));
      }
    } else if (*c.code == U'\\') {
      out += "\\\\";
    } else if (is_unicode_control(*c.code)) {
      out += control_escape(*c.code);
    } else {
      out.append(text.substr(at, c.length));
    }
    at += c.length;
  }
  return out;
}

bool is_valid_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto c = decode_utf8_char(text, at);
    if (!c.code) return false;
    at += c.length;
  }
  return true;
}

}  // namespace orbilane
