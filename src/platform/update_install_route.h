// How a newer release of the application reaches this system.
#pragma once

#include <cstdint>

namespace orbilane {

enum class UpdateInstallRoute : std::uint8_t {
  // Download the release's disk image and let a script swap the installed
  // application bundle after we quit (macOS).
  replace_bundle,
  // There is no disk image to mount and no bundle to swap: show the user the
  // download page and keep running (Linux).
  open_download_page,
};

UpdateInstallRoute system_update_install_route();

}  // namespace orbilane
