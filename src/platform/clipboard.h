// The desktop's clipboard, written only: the program never reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/result.h"

namespace orbilane {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's contents with plain text, or says why it could
  // not.
  virtual Result<void> set_text(const std::string& text) = 0;
  // Replaces the clipboard's contents with a PNG image (type image/png), or
  // says why no image could be placed there.
  virtual Result<void> set_png(std::span<const std::uint8_t> png) = 0;
};

}  // namespace orbilane
