// Showing a web address in the user's browser.
#pragma once

#include <optional>
#include <string>

namespace orbilane {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands `url` to the desktop's handler without waiting for it. Nothing on
  // success, or the reason it could not be handed over.
  virtual std::optional<std::string> open_url(const std::string& url) = 0;
};

// The desktop's own opener ("xdg-open" on Linux).
UrlOpener& system_url_opener();

}  // namespace orbilane
