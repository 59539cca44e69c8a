// Where the fonts the drawings were designed with live on macOS and Windows.
// On a system that has none of these files (Linux) they are simply not
// found, and the system's font lookup supplies stand-ins.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace orbilane {

enum class FontFace : std::uint8_t { regular, bold, symbols };

// The files of `face`, in order of preference.
inline std::span<const std::string_view> known_font_files(FontFace face) {
  static constexpr std::array<std::array<std::string_view, 3>, 3> files{{
      {"/System/Library/Fonts/Supplemental/Arial.ttf", "/System/Library/Fonts/SFNS.ttf",
       "C:\\Windows\\Fonts\\segoeui.ttf"},
      {"/System/Library/Fonts/Supplemental/Arial Bold.ttf", "/System/Library/Fonts/SFNS.ttf",
       "C:\\Windows\\Fonts\\segoeuib.ttf"},
      {"/System/Library/Fonts/Apple Symbols.ttf",
       "/System/Library/Fonts/Supplemental/Arial Unicode.ttf", "C:\\Windows\\Fonts\\seguisym.ttf"},
  }};
  return files[static_cast<std::size_t>(face)];
}

}  // namespace orbilane
