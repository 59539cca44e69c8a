// The macOS install route. It downloads the release's disk image, hands the
// swap of the installed application bundle to a shell script that runs after
// the program has quit, and quits. It never runs on Linux, where
// system_update_install_route() answers open_download_page and the user is
// shown the download page instead (updater/update_install.h); it is kept,
// and tested, for the macOS build. Nothing outside this folder needs more of
// it than this header.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/program_runner.h"
#include "updater/update_state.h"

namespace orbilane::macos {

inline constexpr std::string_view UPDATE_MOUNT_POINT = "/tmp/orbilane_update_mnt";
inline constexpr std::string_view DEFAULT_APPLICATION_PATH = "/Applications/Orbilane.app";
inline constexpr std::string_view UPDATE_IMAGE_NAME = "Orbilane-update.dmg";

// Checking that a downloaded application was signed by the same party as the
// installed one, before it may replace it.
class CodeSigning {
 public:
  virtual ~CodeSigning() = default;
  // A /bin/sh command that exits with status 0 only when the application at
  // `candidate` carries a valid signature from the same signing identity as
  // the one at `installed`. Both arguments are already quoted shell words and
  // must be used as they are.
  virtual std::string same_signer_check(std::string_view candidate,
                                        std::string_view installed) const = 0;
};

// The verifier of the running system. Where there is none (Linux), the check
// always refuses, so nothing unverified is ever installed.
const CodeSigning& system_code_signing();

// The operations of the system the route uses.
struct BundleSwapPlatform {
  ProgramRunner& programs;
  const CodeSigning& code_signing;
  std::filesystem::path temporary_directory;
  // Nothing when the system cannot tell.
  std::optional<std::filesystem::path> executable;
  std::function<void(int status)> exit_process;
};

BundleSwapPlatform system_bundle_swap_platform();

// Ends the process with status 0 once the installer script has started, or
// returns after setting Failed. Does nothing while another installation runs.
void install_by_bundle_swap(const UpdateInfo& info, SharedUpdateState& state,
                            const RepaintRequest& repaint, const BundleSwapPlatform& platform);

// The nearest of the executable and its ancestors whose last component has
// the extension "app" (exactly, in lower case), as text with malformed UTF-8
// replaced; "/Applications/Orbilane.app" when there is none.
std::string find_application_path(const std::optional<std::filesystem::path>& executable);

// `value` as one single-quoted /bin/sh word, whatever it holds.
std::string shell_word(std::string_view value);

// The one-line /bin/sh script that swaps the installed application at
// `application` for the one in the disk image `image`, mounted at
// `mount_point`, and starts it. The new bundle replaces the old one only when
// `code_signing` finds both signed by the same party.
std::string installer_script(std::string_view mount_point, std::string_view image,
                             std::string_view application, const CodeSigning& code_signing);

}  // namespace orbilane::macos
