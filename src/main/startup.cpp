#include "main/startup.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "astronomy/swiss_ephemeris.h"
#include "core/version.h"
#include "main/crash_hook.h"
#include "main/location_modes.h"
#include "main/mode_selection.h"
#include "main/print_modes.h"
#include "main/settings_file.h"
#include "main/single_instance.h"
#include "main/watch_mode.h"
#include "main/window_program.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/config_dir.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/program_runner.h"
#include "platform/show_request.h"
#include "platform/termination_signals.h"
#include "platform/this_process.h"
#include "platform/wall_clock_alarm.h"

namespace orbilane {
namespace {

// A new copy replaces the running one only once it is sure to open its own
// window: a start without a display (a status bar's click from a session
// that has none) says so and leaves the running copy alone, instead of
// ending it and then failing, which left nothing running.
int run_application(const std::filesystem::path& dir, const AppSettings& settings,
                    WindowEntry run_window) {
  if (!display_named()) {
    std::cerr << "orbilane: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                 "unset)\n";
    return 1;
  }
  // Before the lock names this process as the running copy.
  hold_show_requests();
  return run_window(settings, [&dir] {
    // The lock stays held (its descriptor open) until the process ends.
    const SingleInstance guard = acquire_single_instance(dir);
    if (guard.notice) std::cerr << *guard.notice << '\n';
    switch (guard.outcome) {
      case SingleInstance::Outcome::acquired:
        return std::optional<int>();
      case SingleInstance::Outcome::already_running:
        return std::optional<int>(0);
      case SingleInstance::Outcome::held_by_stranger:
        break;
    }
    return std::optional<int>(1);
  });
}

// Whether a running copy was asked to show its window.
bool show_running_application(const std::filesystem::path& dir) {
  const auto running = running_application(dir);
  return running && request_show(static_cast<pid_t>(*running));
}

LineWritten write_watch_line(std::string_view line) {
  const Result<void> written = write_standard_output(line);
  if (written) return LineWritten::written;
  if (written.failure().kind == FailureKind::reader_gone) return LineWritten::reader_gone;
  std::cerr << "orbilane: write error: " << written.failure().message << '\n';
  return LineWritten::failed;
}

// The watch modes write each line as it comes; they take no lock, so a
// starting application leaves them running and they never stop it.
int run_watch_mode(WatchFormat format, const AppSettings& settings) {
  const TerminationWatch termination;
  return watch_mode(WatchContext{settings, system_clock_source(), system_wall_clock_alarm(),
                                 termination.stop_token(), write_watch_line},
                    format);
}

// Runs a print mode (or --version, --help) into memory, then hands its
// output to standard output in one piece: a write that fails there is the
// mode failing, never a success.
template <typename PrintMode>
int print_to_standard_output(PrintMode&& print_mode) {
  std::ostringstream out;
  const int status = print_mode(out);
  if (const Result<void> written = write_standard_output(out.view()); !written) {
    std::cerr << "orbilane: write error: " << written.failure().message << '\n';
    return 1;
  }
  return status;
}

int run_print_mode(const Mode& mode, const PrintContext& context) {
  const OutputFormat format = mode.json ? OutputFormat::json : OutputFormat::text;
  switch (mode.kind) {
    case ModeKind::print_now:
      return print_now_mode(context, format);
    case ModeKind::print_date:
      return print_date_mode(context, *mode.date, format);
    case ModeKind::social_post:
      return social_post_mode(context);
    case ModeKind::pine_script:
      return pine_script_mode(context, mode.date);
    case ModeKind::print_panchang:
      return print_panchang_mode(context, mode.date, format);
    case ModeKind::print_positions:
      return print_positions_mode(context, mode.date, format);
    case ModeKind::share_card:
      return share_card_mode(context, mode.path);
    case ModeKind::chart:
      return chart_mode(context, mode.chart_style, mode.path, mode.date);
    case ModeKind::ics:
      return ics_mode(context, {mode.date, mode.end_date, mode.calendar_events, mode.path});
    case ModeKind::find_location:
      return find_location_mode(context, *mode.location_query);
    case ModeKind::usage_error:
      context.err << "orbilane: " << mode.problem << '\n' << mode.usage_line;
      return mode.usage_status;
    case ModeKind::version:
      context.out << "Orbilane " << CURRENT_VERSION << '\n'
                  << "Precise calculation: " << swiss_ephemeris_description() << '\n';
      return 0;
    case ModeKind::help:
      context.out << usage_text();
      return 0;
    case ModeKind::watch:
    case ModeKind::watch_json:
    case ModeKind::application:
    case ModeKind::show:
      break;
  }
  return 1;
}

int run_mode(const Mode& mode, const AppSettings& settings, const std::filesystem::path& dir,
             WindowEntry run_window) {
  if (mode.kind == ModeKind::application) return run_application(dir, settings, run_window);
  if (mode.kind == ModeKind::show) {
    if (show_running_application(dir)) return 0;
    return run_application(dir, settings, run_window);
  }
  if (mode.kind == ModeKind::watch) return run_watch_mode(WatchFormat::text, settings);
  if (mode.kind == ModeKind::watch_json) return run_watch_mode(WatchFormat::json, settings);
  // Every print mode takes the present instant once, here.
  const SystemInstant now = system_clock_source().wall_now();
  return print_to_standard_output([&](std::ostream& out) {
    return run_print_mode(mode, PrintContext{settings, now, out, std::cerr});
  });
}

}  // namespace

int run_process(int argc, char** argv, WindowEntry run_window) {
  reserve_standard_streams();
  const std::filesystem::path dir = config_dir();
  // Saves cut short by a kill leave their temporary files behind.
  remove_stale_temporary_files(dir);
  rotate_log(dir);
  start_logging(dir);
  install_crash_hook();
  const LoadedSettings loaded = load_settings_with_notice();
  if (loaded.notice) std::cerr << *loaded.notice << '\n';
  const std::vector<std::string> args(argv, argv + argc);
  for (const std::string& note : ignored_argument_notes(args)) std::cerr << note << '\n';
  const Mode mode = choose_mode(args);
  if (!takes_location(mode.kind)) return run_mode(mode, loaded.settings, dir, run_window);
  // --location moves this run only; the settings file is not touched.
  AppSettings settings = loaded.settings;
  if (mode.location_query) {
    auto moved = settings_at_location(settings, *mode.location_query, std::cerr);
    if (const int* status = std::get_if<int>(&moved)) return *status;
    settings = std::get<AppSettings>(std::move(moved));
  }
  if (const auto note = unknown_zone_note(settings)) std::cerr << *note << '\n';
  // --precise, like --location, holds for this run only.
  if (mode.precise) settings.calculation = Calculation::precise;
  return run_mode(mode, settings, dir, run_window);
}

int run_launcher(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  const ModeKind kind = choose_mode(args).kind;
  // Showing a running copy's window needs nothing of the window program.
  if (kind == ModeKind::show && show_running_application(config_dir())) return 0;
  if (kind == ModeKind::application || kind == ModeKind::show) {
    return hand_over_to_window_program(argv);
  }
  // Never reached with the application mode, so no window is needed.
  return run_process(argc, argv, nullptr);
}

}  // namespace orbilane
