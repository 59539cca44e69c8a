/*
 * Installs a release by downloading its disk image and handing the bundle swap to a detached shell
 * script. The shared state goes from Downloading to Installing, or to Failed at the step that
 * broke, with a repaint requested after each change. The process exits only once the script has
 * started, so a failure leaves the program running with its message on show.
 */
#include "updater/macos/bundle_swap.h"

#include <vector>

#include "platform/temp_dir.h"
#include "platform/this_process.h"
#include "platform/unicode_text.h"
#include "updater/update_check.h"

namespace orbilane::macos {
namespace {

// "Orbilane.app" passes with its last dot at 8; a bare ".app" fails because its dot is at 0,
// leaving no name before the extension.
bool has_app_extension(const std::string& component) {
  const auto dot = component.rfind('.');
  return dot != std::string::npos && dot > 0 &&
         component.compare(dot + 1, std::string::npos, "app") == 0;
}

bool download_image(const std::string& url, const std::filesystem::path& image,
                    ProgramRunner& programs) {
  // Only ever over TLS; this also keeps a "-" at the start of the address
  // from reading as an option.
  if (!url.starts_with("https://")) return false;
  // -f makes curl exit non-zero on an HTTP error, so an error page is not taken for the image; -L
  // follows redirects.
  std::vector<std::string> argv{"/usr/bin/curl", "-fL"};
  argv.insert(argv.end(), std::begin(CURL_HTTPS_ONLY), std::end(CURL_HTTPS_ONLY));
  argv.insert(argv.end(), {"--max-time", "180", "-o", image.string(), url});
  const Result<int> status = programs.run_waiting(argv);
  return status && *status == 0;
}

}  // namespace

BundleSwapPlatform system_bundle_swap_platform() {
  const auto executable = running_executable_path();
  return BundleSwapPlatform{
      .programs = system_program_runner(),
      .code_signing = system_code_signing(),
      .temporary_directory = temporary_directory(),
      .executable = executable ? std::optional(*executable) : std::nullopt,
      .exit_process = exit_process_now,
  };
}

std::string find_application_path(const std::optional<std::filesystem::path>& executable) {
  if (!executable) return std::string(DEFAULT_APPLICATION_PATH);
  std::vector<std::filesystem::path> components;
  for (const auto& component : *executable) {
    // "." and the empty name after a trailing slash are no steps up or down.
    if ((component == "." && !components.empty()) || component.empty()) continue;
    components.push_back(component);
  }
  // Searches from the executable upwards, so the innermost bundle wins. For
  // /Applications/Orbilane.app/Contents/MacOS/orbilane the match comes at last = 3, and joining
  // the first three components, root included, gives /Applications/Orbilane.app.
  for (auto last = components.size(); last > 0; --last) {
    if (!has_app_extension(components[last - 1].string())) continue;
    std::filesystem::path application;
    for (std::size_t i = 0; i < last; ++i) application /= components[i];
    return utf8_lossy(application.string());
  }
  return std::string(DEFAULT_APPLICATION_PATH);
}

void install_by_bundle_swap(const UpdateInfo& info, SharedUpdateState& state,
                            const RepaintRequest& repaint, const BundleSwapPlatform& platform) {
  // A second click while one installation runs must not start another
  // download into the same file.
  const bool started = state.change_if([&](const UpdateState& now) -> std::optional<UpdateState> {
    if (now.installing()) return std::nullopt;
    return UpdateState{UpdateState::Downloading{info.version}};
  });
  if (!started) return;
  if (repaint) repaint();

  const auto image = platform.temporary_directory / UPDATE_IMAGE_NAME;
  if (!download_image(info.macos_url, image, platform.programs)) {
    set_failed_and_repaint(state, repaint, "Failed to download macOS DMG update");
    return;
  }
  // Set before the script starts, because a successful start is followed directly by the exit.
  set_and_repaint(state, repaint, {UpdateState::Installing{info.version}});

  const auto script =
      installer_script(UPDATE_MOUNT_POINT, image.string(),
                       find_application_path(platform.executable), platform.code_signing);
  if (!platform.programs.start_detached({"/bin/sh", "-c", script})) {
    set_failed_and_repaint(state, repaint, "Failed to launch macOS update installer script");
    return;
  }
  platform.exit_process(0);
}

}  // namespace orbilane::macos
