#include "platform/program_layout.h"

#include <array>
#include <string_view>
#include <system_error>

namespace orbilane {
namespace {

// From the launcher's folder to the window program, and back from the window
// program's folder to the launcher: installed, then in the build tree.
struct Layout {
  std::string_view window_from_launcher;
  std::string_view launcher_from_window;
};
constexpr std::array<Layout, 2> kLayouts{{
    {ORBILANE_WINDOW_PROGRAM_INSTALLED, ORBILANE_LAUNCHER_INSTALLED},
    {"libexec/orbilane/orbilane", "../../orbilane"},
}};

}  // namespace

std::vector<std::filesystem::path> window_program_candidates(
    const std::filesystem::path& launcher) {
  std::vector<std::filesystem::path> candidates;
  for (const Layout& layout : kLayouts) {
    candidates.push_back((launcher.parent_path() / layout.window_from_launcher).lexically_normal());
  }
  return candidates;
}

std::filesystem::path program_people_run(const std::filesystem::path& running) {
  for (const Layout& layout : kLayouts) {
    const auto launcher = (running.parent_path() / layout.launcher_from_window).lexically_normal();
    // Only a launcher that would hand over to this very file counts.
    const auto window = (launcher.parent_path() / layout.window_from_launcher).lexically_normal();
    std::error_code ec;
    if (window == running.lexically_normal() && std::filesystem::is_regular_file(launcher, ec)) {
      return launcher;
    }
  }
  return running;
}

}  // namespace orbilane
