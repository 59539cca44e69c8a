// The running application's one state record, owned by the GUI thread, and
// the operations that keep it up to date with the clock and the settings.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/alert_runner.h"
#include "app/change_sound.h"
#include "app/event_queue.h"
#include "app/ticker_strip.h"
#include "astronomy/civil_date.h"
#include "atlas/atlas.h"
#include "chart/chart_style.h"
#include "core/app_settings.h"
#include "core/result.h"
#include "hora/hora_day.h"
#include "panchang/graha_table.h"
#include "panchang/panchang_day.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/clock_jump.h"
#include "platform/desktop_appearance.h"
#include "platform/menu_bar.h"
#include "platform/notifier.h"
#include "platform/status_item.h"
#include "platform/update_install_route.h"
#include "platform/url_opener.h"
#include "platform/window_control.h"
#include "updater/update_state.h"

namespace orbilane {

enum class Page : std::uint8_t { schedule, settings, about };
enum class DetailsMode : std::uint8_t { day_hora, day_chart, positions };

// How one hand-over of the settings to the file went.
struct SaveOutcome {
  AppSettings settings;
  Result<void> written;
};

// What the state needs from the outside world, so tests can supply fakes.
struct AppServices {
  Clock* clock = nullptr;
  const MenuBar* menu_bar = nullptr;
  WindowControl* window = nullptr;
  // Starts playing the clips in order on a worker thread and returns at once.
  std::function<void(std::vector<SoundKind>)> play_sounds;
  // Hands the settings over to be written and returns at once; how the
  // write went arrives later on `AppState::save_outcomes`.
  std::function<void(const AppSettings&)> save_settings;
  Clipboard* clipboard = nullptr;
  // Registers or unregisters the program to start at login, or says why it
  // could not.
  std::function<Result<void>(bool)> set_launch_at_login;
  // Starts one update check in the background (nothing while one runs).
  std::function<void()> start_update_check;
  // Starts installing the release in the background and returns at once.
  std::function<void(const UpdateInfo&)> start_update_install;
  // How an accepted release reaches this system, so the views can say what
  // the install buttons do.
  UpdateInstallRoute update_install_route = UpdateInstallRoute::replace_bundle;
  // Opens web links; failures ignored.
  UrlOpener* url_opener = nullptr;
  // Reads the city atlas, or says why it cannot; called at the first search.
  std::function<Result<Atlas>()> load_atlas;
  // The time-zone database's zone and link names, sorted; read at the first
  // suggestion.
  std::function<std::vector<std::string>()> zone_names;
  // An Info record for the log.
  std::function<void(const std::string&)> log_info = [](const std::string&) {};
  // The desktop's light or dark preference; light when absent.
  const DesktopAppearance* appearance = nullptr;
  // Runs a slow outside call (the clipboard program) away from the GUI
  // thread; the job reports back through a queue of the state. Tests may run
  // it at once or hold it.
  std::function<void(std::function<void()>)> run_in_background =
      [](const std::function<void()>& job) { job(); };
  // Looks at the settings file: nothing when its stamp is still the one
  // given, otherwise what it holds now.
  std::function<std::optional<SettingsFileLook>(const std::string& known_stamp)>
      look_at_settings_file = [](const std::string&) { return std::nullopt; };
  // Shows the alerts; none: they only go to the log.
  Notifier* notifier = nullptr;
  // A failure the user must hear of even when the window is away (the log
  // may sit on the same full disk): standard error and the log.
  std::function<void(const std::string&)> report_failure = [](const std::string&) {};
};

// The years the month calendar offers; a selected date keeps within them.
inline constexpr std::int32_t CALENDAR_FIRST_YEAR = 1900;
inline constexpr std::int32_t CALENDAR_LAST_YEAR = 2100;

struct StatusMessage {
  std::string text;
  std::chrono::steady_clock::time_point set_at;
  // A failure: drawn as one, and kept until something else is said instead
  // of fading, so it cannot be missed.
  bool failure = false;
};

// Where today's running Hora and Sub-Hora stood when last looked at, so the
// ticker can tell a new Hora (a sound, the schedule unfolds it) from a new
// Sub-Hora. A day that could not be built has no Hora and no Sub-Hora.
struct PositionKey {
  CivilDate date;
  std::optional<std::uint32_t> hora_index;
  std::optional<std::uint32_t> sub_hora_index;

  bool operator==(const PositionKey&) const = default;
};

inline constexpr std::int64_t NO_MINUTE = -1;

// How many coming frames scroll the schedule to the marked row (and repaint
// at once): after the day data is recomputed, rows fold and unfold, so one
// frame more than when the window is shown or today's Hora moves on.
inline constexpr std::uint8_t FOCUS_FRAMES_AFTER_RECOMPUTE = 4;
inline constexpr std::uint8_t FOCUS_FRAMES_AFTER_SHOW = 3;

struct AppState {
  AppSettings settings;
  AppServices services;

  Page page = Page::schedule;
  CivilDate today;
  CivilDate selected_date;
  bool calendar_open = false;
  std::int32_t calendar_year = 1970;
  std::uint32_t calendar_month = 1;
  DetailsMode details_mode = DetailsMode::day_hora;
  ChartStyle chart_style = ChartStyle::south;
  std::array<bool, HORAS_PER_DAY> expanded_horas{};
  bool window_visible = true;
  std::uint8_t focus_frames = FOCUS_FRAMES_AFTER_RECOMPUTE;
  std::optional<StatusMessage> status_message;
  std::string ticker_title;
  // The clock minute (Unix minutes) whose countdowns the status item shows;
  // NO_MINUTE asks for fresh ones at the next update.
  std::int64_t countdown_minute = NO_MINUTE;
  // The position the change sounds last answered to, and the one the
  // status item's title was last written for.
  PositionKey last_change_key;
  PositionKey last_title_key;
  StatusItem* status_item = nullptr;
  TickerStripState strip;
  std::string update_opened_version;
  std::string update_reminded_version;
  // The updater's state, shared with its threads, and this frame's copy of
  // it: taken once at the start of the frame, so every view of the frame
  // (and every button) works on the same state.
  std::shared_ptr<SharedUpdateState> update_state = make_update_state();
  UpdateState update_view;
  // The city atlas once a search has read it, or why it could not be read
  // (then it is not tried again in this run).
  std::shared_ptr<const Atlas> atlas;
  std::optional<Failure> atlas_error;
  // The text typed into the location box's search field while it is open.
  std::string location_search;
  // The time-zone names, once a suggestion has read them.
  std::optional<std::vector<std::string>> zone_names;
  // A view asked to end the program; the frame loop stops after the frame.
  bool quit_requested = false;
  // A request from outside the window (the panel item's context menu) to
  // open the window's own menu; the window consumes it when it draws.
  bool open_window_menu = false;

  // The alerts, their next instant and their pause.
  AlertRunState alert_run;

  // The computed day data.
  HoraDayResult today_day = PolarDayError{};
  HoraDayResult selected_day = PolarDayError{};
  PanchangDay selected_panchang;
  std::optional<HoraPosition> today_position;

  // The frame loop's clock check.
  ClockJumpDetector clock_jumps;

  // Filled by the status item's threads, drained by the frame loop; shared
  // with the sinks that fill them.
  std::shared_ptr<EventQueue<TrayEvent>> tray_events = std::make_shared<EventQueue<TrayEvent>>();
  std::shared_ptr<EventQueue<TrayMenuItem>> menu_events =
      std::make_shared<EventQueue<TrayMenuItem>>();

  // The clipboard program's answer to the share card's image, drained by the
  // frame loop. While a copy runs, another click on the button starts none.
  std::shared_ptr<EventQueue<Result<void>>> png_copies =
      std::make_shared<EventQueue<Result<void>>>();
  bool png_copy_running = false;
  // What goes on the clipboard instead when the image is refused.
  std::string png_copy_fallback;

  // The settings writer's reports, drained by the frame loop.
  std::shared_ptr<EventQueue<SaveOutcome>> save_outcomes =
      std::make_shared<EventQueue<SaveOutcome>>();
  // What the file holds as far as we know: the settings at start, then each
  // save that succeeded.
  AppSettings saved_settings;
  // The confirmation to show once the pending save has succeeded.
  std::optional<std::string> save_confirmation;
  // The settings file's stamp when it was last looked at.
  std::string settings_file_stamp;
  // The last failure written to standard error, so a failing disk is
  // reported once and not at every keystroke.
  std::string reported_save_failure;
};

AppState create_state(const AppSettings& settings, const AppServices& services);
void select_date(AppState& state, CivilDate date);
void refresh_all(AppState& state);
void update_ticker(AppState& state, UtcDateTime now, bool force);
// Gives the status item the time left as of now (the panel is opening the
// menu that shows it).
void refresh_countdowns(AppState& state);
void set_status_message(AppState& state, std::string text);
// A failure in the status line's place, kept until the next message.
void set_failure_message(AppState& state, std::string text);
void show_details_window(AppState& state);
void hide_details_window(AppState& state);

// Whether the day's Hora rows are on screen: only they spend `focus_frames`
// (scrolling to the running Hora), so only then do those frames come at once.
bool hora_rows_shown(const AppState& state);

// The status message, or nothing once more than two whole seconds have passed since it
// was set (it is then dropped).
const std::optional<StatusMessage>& current_status_message(AppState& state);

// The side of the larger square lord icon that goes with a ticker image of
// this size: the smallest of 64, 128, 256 and 512 whose area exceeds the
// image's, since some panels take the largest image and squash it into a
// square (512 for wider images still).
std::uint32_t large_square_side(std::uint32_t width, std::uint32_t height);

// The present instant of the state's clock.
UtcDateTime now_of(const AppState& state);

// The sidereal positions for the selected date: at the present instant on
// today's date, at the present local clock time on another.
GrahaTable graha_table_of(const AppState& state);

// The position to mark on the day page: for today the present instant, for
// another date the present local clock time within that date's day.
HoraPosition marked_position(const AppState& state, const HoraDay& day);

}  // namespace orbilane
