// The desktop's clipboard, written only: the program never reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orbilane {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's contents with plain text. Nothing on success,
  // or why it failed.
  virtual std::optional<std::string> set_text(const std::string& text) = 0;
  // Replaces the clipboard's contents with a PNG image (type image/png).
  // Nothing on success, or why no image could be placed there.
  virtual std::optional<std::string> set_png(std::span<const std::uint8_t> png) = 0;
};

}  // namespace orbilane
