// A clipboard for tests: keeps what was written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/clipboard.h"

namespace orbilane {

class FakeClipboard final : public Clipboard {
 public:
  std::optional<Failure> failure;        // returned by every text write
  std::optional<Failure> image_failure;  // returned by every image write
  std::vector<std::string> texts;
  std::vector<std::vector<std::uint8_t>> images;

  Result<void> set_text(const std::string& text) override {
    if (failure) return *failure;
    texts.push_back(text);
    return {};
  }

  Result<void> set_png(std::span<const std::uint8_t> png) override {
    if (image_failure) return *image_failure;
    images.emplace_back(png.begin(), png.end());
    return {};
  }
};

}  // namespace orbilane
