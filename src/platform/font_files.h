// Where the fonts the drawings were designed with live on macOS and Windows,
// and where Debian's packages put the stand-ins that the system's font lookup
// would find (fonts-liberation2 for Arial, fonts-symbola for the symbols):
// opening a known file costs microseconds, while starting fontconfig (its
// configuration and caches) costs tens of milliseconds, more than a whole
// command-line mode. On a system that has none of these files the font
// lookup supplies stand-ins.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace orbilane {

enum class FontFace : std::uint8_t { regular, bold, symbols };

// The files of `face`, in order of preference.
inline std::span<const std::string_view> known_font_files(FontFace face) {
  static constexpr std::array<std::array<std::string_view, 4>, 3> files{{
      {"/System/Library/Fonts/Supplemental/Arial.ttf", "/System/Library/Fonts/SFNS.ttf",
       "C:\\Windows\\Fonts\\segoeui.ttf",
       "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
      {"/System/Library/Fonts/Supplemental/Arial Bold.ttf", "/System/Library/Fonts/SFNS.ttf",
       "C:\\Windows\\Fonts\\segoeuib.ttf",
       "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"},
      {"/System/Library/Fonts/Apple Symbols.ttf",
       "/System/Library/Fonts/Supplemental/Arial Unicode.ttf", "C:\\Windows\\Fonts\\seguisym.ttf",
       "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"},
  }};
  return files[static_cast<std::size_t>(face)];
}

}  // namespace orbilane
