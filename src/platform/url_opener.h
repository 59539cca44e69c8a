// Showing a web address in the user's browser.
#pragma once

#include <optional>
#include <string>

#include "core/result.h"

namespace orbilane {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands `url` to the desktop's handler without waiting for it, or says why
  // it could not be handed over.
  virtual Result<void> open_url(const std::string& url) = 0;
};

// The desktop's own opener ("xdg-open" on Linux).
UrlOpener& system_url_opener();

}  // namespace orbilane
