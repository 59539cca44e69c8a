// A URL opener for tests: records the addresses and gives a set answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/url_opener.h"

namespace orbilane {

class FakeUrlOpener final : public UrlOpener {
 public:
  std::optional<Failure> failure;  // returned by every call
  std::vector<std::string> opened;

  Result<void> open_url(const std::string& url) override {
    opened.push_back(url);
    if (failure) return *failure;
    return {};
  }
};

}  // namespace orbilane
