// The desktop's clipboard, written only: the program never reads it.
#pragma once

#include <optional>
#include <string>

namespace orbilane {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's contents with plain text. Nothing on success,
  // or why it failed.
  virtual std::optional<std::string> set_text(const std::string& text) = 0;
};

}  // namespace orbilane
