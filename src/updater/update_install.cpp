#include "updater/update_install.h"

#include <vector>

#include "core/version.h"
#include "platform/installer_script.h"
#include "platform/temp_dir.h"
#include "platform/this_process.h"
#include "platform/unicode_text.h"
#include "updater/update_check.h"

namespace orbilane {
namespace {

void set_and_repaint(SharedUpdateState& state, const RepaintRequest& repaint, UpdateState next) {
  state.set(std::move(next));
  if (repaint) repaint();
}

void fail(SharedUpdateState& state, const RepaintRequest& repaint, std::string message) {
  set_and_repaint(state, repaint, {UpdateState::Failed{std::move(message)}});
}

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
  std::vector<std::string> argv{"/usr/bin/curl", "-fL"};
  argv.insert(argv.end(), std::begin(CURL_HTTPS_ONLY), std::end(CURL_HTTPS_ONLY));
  argv.insert(argv.end(), {"--max-time", "180", "-o", image.string(), url});
  const auto status = programs.run_waiting(argv);
  return status && *status == 0;
}

void open_download_page(SharedUpdateState& state, const RepaintRequest& repaint,
                        UrlOpener& opener) {
  if (const Result<void> opened = opener.open_url(download_page_url()); !opened) {
    fail(state, repaint, "Failed to open the download page: " + opened.failure().message);
  }
}

}  // namespace

InstallerPlatform system_installer_platform() {
  const auto executable = running_executable_path();
  return InstallerPlatform{
      .route = system_update_install_route(),
      .programs = system_program_runner(),
      .url_opener = system_url_opener(),
      .code_signing = system_code_signing(),
      .temporary_directory = temporary_directory(),
      .executable = executable ? std::optional(*executable) : std::nullopt,
      .exit_process = exit_process_now,
  };
}

std::string download_page_url() {
  return std::string(SITE_URL) + "/downloads";
}

std::string find_application_path(const std::optional<std::filesystem::path>& executable) {
  if (!executable) return std::string(DEFAULT_APPLICATION_PATH);
  std::vector<std::filesystem::path> components;
  for (const auto& component : *executable) {
    // "." and the empty name after a trailing slash are no steps up or down.
    if ((component == "." && !components.empty()) || component.empty()) continue;
    components.push_back(component);
  }
  for (auto last = components.size(); last > 0; --last) {
    if (!has_app_extension(components[last - 1].string())) continue;
    std::filesystem::path application;
    for (std::size_t i = 0; i < last; ++i) application /= components[i];
    return utf8_lossy(application.string());
  }
  return std::string(DEFAULT_APPLICATION_PATH);
}

void install_update(const UpdateInfo& info, SharedUpdateState& state, const RepaintRequest& repaint,
                    const InstallerPlatform& platform) {
  if (platform.route == UpdateInstallRoute::open_download_page) {
    open_download_page(state, repaint, platform.url_opener);
    return;
  }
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
    fail(state, repaint, "Failed to download macOS DMG update");
    return;
  }
  set_and_repaint(state, repaint, {UpdateState::Installing{info.version}});

  const auto script =
      installer_script(UPDATE_MOUNT_POINT, image.string(),
                       find_application_path(platform.executable), platform.code_signing);
  if (!platform.programs.start_detached({"/bin/sh", "-c", script})) {
    fail(state, repaint, "Failed to launch macOS update installer script");
    return;
  }
  platform.exit_process(0);
}

void install_update(const UpdateInfo& info, SharedUpdateState& state,
                    const RepaintRequest& repaint) {
  install_update(info, state, repaint, system_installer_platform());
}

void start_update_install(UpdateInfo info, std::shared_ptr<SharedUpdateState> state,
                          RepaintRequest repaint, const ThreadStarter& start_thread) {
  const Result<void> started =
      start_thread([info, state, repaint] { install_update(info, *state, repaint); });
  if (!started) {
    fail(*state, repaint, "Failed to start update installation: " + started.failure().message);
  }
}

}  // namespace orbilane
