// Installing a release the user accepted. On Linux the release's download
// page is shown and the application keeps running. Where the system can
// replace the application itself (macOS), the route in
// updater/macos/bundle_swap.h downloads and swaps it, then quits.
#pragma once

#include <memory>
#include <string>

#include "platform/update_install_route.h"
#include "platform/url_opener.h"
#include "platform/workers.h"
#include "updater/macos/bundle_swap.h"
#include "updater/update_state.h"

namespace orbilane {

// The operations of the system an installation uses.
struct InstallerPlatform {
  UpdateInstallRoute route;
  UrlOpener& url_opener;
  // Used on the replace_bundle route only.
  macos::BundleSwapPlatform bundle_swap;
};

InstallerPlatform system_installer_platform();

// Where the user downloads a release by hand.
std::string download_page_url();

// Runs install_update on a thread of `start_thread` and returns at once.
// When no thread can be started the state becomes Failed.
void start_update_install(UpdateInfo info, std::shared_ptr<SharedUpdateState> state,
                          RepaintRequest repaint, const ThreadStarter& start_thread);

// On the download-page route: opens the page and leaves the state as it is
// (Failed only when the page cannot be opened). On the replace_bundle route:
// macos::install_by_bundle_swap.
void install_update(const UpdateInfo& info, SharedUpdateState& state,
                    const RepaintRequest& repaint);
void install_update(const UpdateInfo& info, SharedUpdateState& state, const RepaintRequest& repaint,
                    const InstallerPlatform& platform);

}  // namespace orbilane
