#include "main/startup.h"

#include <iostream>
#include <string>
#include <vector>

#include "main/mode_selection.h"
#include "main/print_modes.h"
#include "main/version.h"

namespace orbilane {
namespace {

int run_mode(const Mode& mode, const AppSettings& settings) {
  const PrintContext context{settings, std::chrono::system_clock::now(), std::cout, std::cerr};
  switch (mode.kind) {
    case ModeKind::print_now: return print_now_mode(context);
    case ModeKind::print_date: return print_date_mode(context, *mode.date);
    case ModeKind::social_post: return social_post_mode(context);
    case ModeKind::pine_script: return pine_script_mode(context, mode.date);
    case ModeKind::print_panchang: return print_panchang_mode(context, mode.date);
    case ModeKind::print_positions: return print_positions_mode(context, mode.date);
    case ModeKind::share_card: return share_card_mode(context, mode.path);
    case ModeKind::version: std::cout << "Orbilane " << CURRENT_VERSION << '\n'; return 0;
    case ModeKind::help: std::cout << usage_text(); return 0;
    case ModeKind::application: break;
  }
  std::cerr << "The status-bar application is not available in this build yet; use a print mode "
               "(see --help).\n";
  return 1;
}

}  // namespace

int run_process(int argc, char** argv) {
  const AppSettings settings = default_settings();
  const std::vector<std::string> args(argv, argv + argc);
  return run_mode(choose_mode(args), settings);
}

}  // namespace orbilane
