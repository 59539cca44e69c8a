#include "platform/update_install_route.h"

namespace orbilane {

// A Linux system cannot mount the release's macOS disk image, and there is
// no application bundle to swap, so the user is shown the download page.
UpdateInstallRoute system_update_install_route() {
  return UpdateInstallRoute::open_download_page;
}

}  // namespace orbilane
