/*
 * Takes a release the user accepted down one of two routes, picked by the platform value: opening
 * the download page or swapping the application bundle. start_update_install moves the work to
 * another thread, where one install_update overload supplies the system's operations and the other
 * follows the route. A failure to start the thread or open the page goes into the shared state,
 * followed by a repaint.
 */
#include "updater/update_install.h"

#include "core/version.h"

namespace orbilane {

InstallerPlatform system_installer_platform() {
  return InstallerPlatform{
      .route = system_update_install_route(),
      .url_opener = system_url_opener(),
      .bundle_swap = macos::system_bundle_swap_platform(),
  };
}

std::string download_page_url() {
  return std::string(SITE_URL) + "/downloads";
}

void install_update(const UpdateInfo& info, SharedUpdateState& state, const RepaintRequest& repaint,
                    const InstallerPlatform& platform) {
  if (platform.route == UpdateInstallRoute::open_download_page) {
    if (const Result<void> opened = platform.url_opener.open_url(download_page_url()); !opened) {
      set_failed_and_repaint(state, repaint,
                             "Failed to open the download page: " + opened.failure().message);
    }
    return;
  }
  macos::install_by_bundle_swap(info, state, repaint, platform.bundle_swap);
}

void install_update(const UpdateInfo& info, SharedUpdateState& state,
                    const RepaintRequest& repaint) {
  install_update(info, state, repaint, system_installer_platform());
}

void start_update_install(UpdateInfo info, std::shared_ptr<SharedUpdateState> state,
                          RepaintRequest repaint, const ThreadStarter& start_thread) {
  // The lambda keeps its own copies of the release, the shared pointer and the repaint callback,
  // because this function can return while the installation is still running.
  const Result<void> started =
      start_thread([info, state, repaint] { install_update(info, *state, repaint); });
  if (!started) {
    set_failed_and_repaint(*state, repaint,
                           "Failed to start update installation: " + started.failure().message);
  }
}

}  // namespace orbilane
