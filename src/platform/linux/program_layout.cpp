#include "platform/program_layout.h"

#include <algorithm>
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
constexpr std::array<Layout, 2> LAYOUTS{{
    {ORBILANE_WINDOW_PROGRAM_INSTALLED, ORBILANE_LAUNCHER_INSTALLED},
    {"libexec/orbilane/orbilane", "../../orbilane"},
}};

// From the launcher's and the window program's folders to the atlas,
// installed; the build tree mirrors the installed layout (build/orbilane,
// build/libexec/orbilane/orbilane, build/share/orbilane/places.tsv).
constexpr std::array<std::string_view, 4> ATLAS_FROM_PROGRAM{
    ORBILANE_ATLAS_FROM_LAUNCHER_INSTALLED,
    ORBILANE_ATLAS_FROM_WINDOW_PROGRAM_INSTALLED,
    "share/orbilane/places.tsv",
    "../../share/orbilane/places.tsv",
};

}  // namespace

std::vector<std::filesystem::path> atlas_file_candidates(const std::filesystem::path& running) {
  std::vector<std::filesystem::path> candidates;
  for (const std::string_view relative : ATLAS_FROM_PROGRAM) {
    const auto path = (running.parent_path() / relative).lexically_normal();
    if (std::find(candidates.begin(), candidates.end(), path) == candidates.end()) {
      candidates.push_back(path);
    }
  }
  return candidates;
}

std::vector<std::filesystem::path> window_program_candidates(
    const std::filesystem::path& launcher) {
  std::vector<std::filesystem::path> candidates;
  for (const Layout& layout : LAYOUTS) {
    candidates.push_back((launcher.parent_path() / layout.window_from_launcher).lexically_normal());
  }
  return candidates;
}

std::filesystem::path program_people_run(const std::filesystem::path& running) {
  for (const Layout& layout : LAYOUTS) {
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
