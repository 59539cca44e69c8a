// Installed font files the drawing tests use (installed by the dependency
// script), and pixel helpers shared by the icon and share-card tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "icon/font_set.h"
#include "icon/pixel_buffer.h"

namespace orbilane::testing {

inline constexpr const char* REGULAR_FILE =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline constexpr const char* BOLD_FILE =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
inline constexpr const char* SYMBOLS_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::shared_ptr<const Font> font_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  return Font::parse({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// Regular, bold and symbols from fixed files, so results do not depend on
// what fontconfig prefers on the machine.
inline FontSet installed_fonts() {
  return {font_file(REGULAR_FILE), font_file(BOLD_FILE), font_file(SYMBOLS_FILE)};
}

#define REQUIRE_FONTS(set)                             \
  if (!(set).regular || !(set).bold || !(set).symbols) \
  GTEST_SKIP() << "test fonts missing; run scripts/install-deps.sh"

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

inline Rgba pixel(const PixelBuffer& buffer, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* p = buffer.at(x, y);
  return {p[0], p[1], p[2], p[3]};
}

inline Rgba opaque(Rgb colour) {
  return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
          static_cast<std::uint8_t>(colour), 255};
}

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "rgba(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a} << ")";
}

inline std::size_t count_pixels(const PixelBuffer& buffer, Rgba wanted) {
  std::size_t n = 0;
  for (std::uint32_t y = 0; y < buffer.height; ++y)
    for (std::uint32_t x = 0; x < buffer.width; ++x) n += pixel(buffer, x, y) == wanted;
  return n;
}

inline bool all_zero(const PixelBuffer& buffer) {
  for (const auto byte : buffer.pixels)
    if (byte != 0) return false;
  return true;
}

}  // namespace orbilane::testing
