#include "main/startup.h"

#include <iostream>
#include <string>
#include <vector>

#include "core/version.h"
#include "main/crash_hook.h"
#include "main/mode_selection.h"
#include "main/print_modes.h"
#include "main/settings_file.h"
#include "main/single_instance.h"
#include "platform/clock.h"
#include "platform/config_dir.h"
#include "platform/log.h"

namespace orbilane {
namespace {

int run_application(const std::filesystem::path& dir) {
  const SingleInstance guard = acquire_single_instance(dir);
  if (guard.outcome == SingleInstance::Outcome::already_running) return 0;
  // The lock stays held (its descriptor open) until the process ends.
  std::cerr << "The status-bar window is not part of this build yet; use a print mode "
               "(see orbilane --help).\n";
  return 1;
}

int run_mode(const Mode& mode, const AppSettings& settings, const std::filesystem::path& dir) {
  // Every print mode takes the present instant once, here.
  const PrintContext context{settings, system_clock_source().wall_now(), std::cout, std::cerr};
  switch (mode.kind) {
    case ModeKind::print_now:
      return print_now_mode(context);
    case ModeKind::print_date:
      return print_date_mode(context, *mode.date);
    case ModeKind::social_post:
      return social_post_mode(context);
    case ModeKind::pine_script:
      return pine_script_mode(context, mode.date);
    case ModeKind::print_panchang:
      return print_panchang_mode(context, mode.date);
    case ModeKind::print_positions:
      return print_positions_mode(context, mode.date);
    case ModeKind::share_card:
      return share_card_mode(context, mode.path);
    case ModeKind::version:
      std::cout << "Orbilane " << CURRENT_VERSION << '\n';
      return 0;
    case ModeKind::help:
      std::cout << usage_text();
      return 0;
    case ModeKind::application:
      break;
  }
  return run_application(dir);
}

}  // namespace

int run_process(int argc, char** argv) {
  const std::filesystem::path dir = config_dir();
  rotate_log(dir);
  start_logging(dir);
  install_crash_hook();
  const AppSettings settings = load_settings();
  const std::vector<std::string> args(argv, argv + argc);
  return run_mode(choose_mode(args), settings, dir);
}

}  // namespace orbilane
