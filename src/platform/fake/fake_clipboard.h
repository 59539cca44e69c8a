// A clipboard for tests: keeps what was written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"

namespace orbilane {

class FakeClipboard final : public Clipboard {
 public:
  std::optional<std::string> failure;
  std::vector<std::string> texts;

  std::optional<std::string> set_text(const std::string& text) override {
    if (failure) return failure;
    texts.push_back(text);
    return std::nullopt;
  }
};

}  // namespace orbilane
