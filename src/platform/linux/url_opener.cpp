#include "platform/url_opener.h"

#include "platform/program_runner.h"

namespace orbilane {
namespace {

class XdgOpen final : public UrlOpener {
 public:
  Result<void> open_url(const std::string& url) override {
    // xdg-open would read a leading "-" as an option of its own.
    if (url.empty() || url.front() == '-') return Failure{"not a web address: " + url};
    return system_program_runner().start_detached({"xdg-open", url});
  }
};

}  // namespace

UrlOpener& system_url_opener() {
  static XdgOpen opener;
  return opener;
}

}  // namespace orbilane
