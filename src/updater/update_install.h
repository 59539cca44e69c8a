// Installing a release the user accepted. On macOS: download the disk
// image, hand the swap of the application bundle to a shell script that runs
// after we quit, and quit. Where the system cannot do that (Linux), the
// release's download page is shown instead and the application keeps running.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/code_signing.h"
#include "platform/program_runner.h"
#include "platform/update_install_route.h"
#include "platform/url_opener.h"
#include "platform/workers.h"
#include "updater/update_state.h"

namespace orbilane {

inline constexpr std::string_view UPDATE_MOUNT_POINT = "/tmp/orbilane_update_mnt";
inline constexpr std::string_view DEFAULT_APPLICATION_PATH = "/Applications/Orbilane.app";
inline constexpr std::string_view UPDATE_IMAGE_NAME = "Orbilane-update.dmg";

// The operations of the system an installation uses.
struct InstallerPlatform {
  UpdateInstallRoute route;
  ProgramRunner& programs;
  UrlOpener& url_opener;
  const CodeSigning& code_signing;
  std::filesystem::path temporary_directory;
  // Nothing when the system cannot tell.
  std::optional<std::filesystem::path> executable;
  std::function<void(int status)> exit_process;
};

InstallerPlatform system_installer_platform();

// Where the user downloads a release by hand.
std::string download_page_url();

// Runs install_update on a thread of `start_thread` and returns at once.
// When no thread can be started the state becomes Failed.
void start_update_install(UpdateInfo info, std::shared_ptr<SharedUpdateState> state,
                          RepaintRequest repaint, const ThreadStarter& start_thread);

// Ends the process with status 0 once the installer script has started, or
// returns after setting Failed. Does nothing while another installation runs.
// On the download-page route it opens the page and leaves the state as it is
// (Failed only when the page cannot be opened).
void install_update(const UpdateInfo& info, SharedUpdateState& state,
                    const RepaintRequest& repaint);
void install_update(const UpdateInfo& info, SharedUpdateState& state, const RepaintRequest& repaint,
                    const InstallerPlatform& platform);

// The nearest of the executable and its ancestors whose last component has
// the extension "app" (exactly, in lower case), as text with malformed UTF-8
// replaced; "/Applications/Orbilane.app" when there is none.
std::string find_application_path(const std::optional<std::filesystem::path>& executable);

}  // namespace orbilane
