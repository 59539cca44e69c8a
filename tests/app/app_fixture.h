// An application state on fake clocks, windows and status items, with every
// outside call recorded.
#pragma once

#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/app_state.h"
#include "astronomy/utc_date_time.h"
#include "platform/fake/fake_clipboard.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_status_item.h"
#include "platform/fake/fake_url_opener.h"
#include "platform/fake/fake_window_control.h"
#include "updater/update_state.h"

namespace orbilane::testing {

// A constant width keeps anything that depends on the menu bar the same on every machine.
class FixedMenuBar final : public MenuBar {
 public:
  float menu_bar_width() const override { return 2000.0f; }
};

// Owns the fakes and records that an AppState works with. The services hold pointers to its
// members and lambdas that capture this, so a fixture must stay in place and outlive the states
// made from it. Tests set the failure and hold switches, act on the state, then read the recorded
// calls.
struct AppFixture {
  FakeClock clock;
  FixedMenuBar menu_bar;
  FakeWindowControl window;
  FakeClipboard clipboard;
  FakeStatusItem status_item;
  std::vector<std::vector<SoundKind>> sounds;
  std::vector<AppSettings> saves;
  std::vector<bool> login_changes;
  // What the next saves and login registrations fail with (nothing: they
  // succeed).
  std::optional<Failure> save_error;
  std::optional<Failure> login_error;
  std::vector<std::string> reported_failures;
  // Background jobs run at once, unless held to be run by the test.
  bool hold_background_jobs = false;
  // Jobs kept while holding is on; they run only when the test calls them.
  std::vector<std::function<void()>> held_jobs;
  // The save service pushes into this queue and make() gives the same one to the state, so an
  // outcome reaches the state without a worker thread.
  std::shared_ptr<EventQueue<SaveOutcome>> save_outcomes =
      std::make_shared<EventQueue<SaveOutcome>>();
  int update_checks = 0;
  std::vector<UpdateInfo> installs;
  FakeUrlOpener urls;
  std::shared_ptr<SharedUpdateState> updates = make_update_state();
  std::vector<std::string> log;
  int atlas_loads = 0;

  // A few names of the time-zone database, sorted as the real list is.
  static constexpr std::array<std::string_view, 6> ZONE_NAMES{"America/New_York", "Asia/Kathmandu",
                                                              "Asia/Kolkata",     "Asia/Tokyo",
                                                              "Europe/London",    "US/Eastern"};

  // The atlas the program carries, from the source tree.
  static Result<Atlas> carried_atlas() {
    // ORBILANE_SOURCE_DIR has to come from the build. Binary mode hands the parser the file's
    // bytes without line-ending conversion.
    std::ifstream in(std::string(ORBILANE_SOURCE_DIR) + "/assets/atlas/places.tsv",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = parse_atlas(text.str());
    // A parse problem becomes a Failure carrying its reason; otherwise the atlas is moved out of
    // the variant rather than copied.
    if (auto* problem = std::get_if<AtlasProblem>(&parsed)) return Failure{problem->reason};
    return std::get<Atlas>(std::move(parsed));
  }

  explicit AppFixture(UtcDateTime start) : clock(to_time_point(start)) {}

  // The failure is copied, not used up, so later calls go on failing until the test clears it.
  static Result<void> answer(const std::optional<Failure>& failure) {
    if (failure) return *failure;
    return {};
  }

  AppServices services() {
    AppServices s;
    s.clock = &clock;
    s.menu_bar = &menu_bar;
    s.window = &window;
    s.clipboard = &clipboard;
    // One entry per call, so a test can tell two clips in one call from two calls.
    s.play_sounds = [this](std::vector<SoundKind> kinds) { sounds.push_back(std::move(kinds)); };
    // The settings are recorded even when the save is set to fail, and the outcome is queued
    // before the call returns.
    s.save_settings = [this](const AppSettings& settings) {
      saves.push_back(settings);
      save_outcomes->push({settings, answer(save_error)});
    };
    s.set_launch_at_login = [this](bool enable) {
      login_changes.push_back(enable);
      return answer(login_error);
    };
    // Unless held, the job has finished by the time this returns, so tests need no waiting.
    s.run_in_background = [this](std::function<void()> job) {
      if (hold_background_jobs) {
        held_jobs.push_back(std::move(job));
      } else {
        job();
      }
    };
    s.report_failure = [this](const std::string& text) { reported_failures.push_back(text); };
    s.start_update_check = [this] { ++update_checks; };
    s.start_update_install = [this](const UpdateInfo& info) { installs.push_back(info); };
    s.url_opener = &urls;
    s.log_info = [this](const std::string& line) { log.push_back(line); };
    // The count rises before the atlas is read, so failed loads count too.
    s.load_atlas = [this] {
      ++atlas_loads;
      return carried_atlas();
    };
    s.zone_names = [] { return std::vector<std::string>(ZONE_NAMES.begin(), ZONE_NAMES.end()); };
    return s;
  }

  // Passing false for with_item skips attaching the fake status item, for tests of a desktop
  // without one. States made from one fixture share its queue, update state and records.
  AppState make(const AppSettings& settings = default_settings(), bool with_item = true) {
    AppState state = create_state(settings, services());
    if (with_item) state.status_item = &status_item;
    state.save_outcomes = save_outcomes;
    state.update_state = updates;
    return state;
  }

  // Moves both clocks to `instant`.
  void go_to(UtcDateTime instant) {
    // Uses advance, which moves the monotonic clock as well, so the move looks like time passing.
    // jump_wall moves the wall clock alone and looks like a sleep or a changed clock.
    clock.advance(
        std::chrono::seconds(difference_seconds(instant, from_time_point(clock.wall_now()))));
  }
};

// The time is UTC, so New York in early March is five hours behind it. The casts are needed
// because braces do not allow an int to narrow to the date's 8-bit fields.
inline UtcDateTime at(int year, int month, int day, unsigned hour, unsigned minute,
                      unsigned second = 0) {
  return utc_at(CivilDate{year, static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)},
                hour, minute, second);
}

// 10:00 in New York on an ordinary Thursday, where most tests of the running
// application start.
inline const UtcDateTime START = at(2026, 3, 5, 15, 0);

}  // namespace orbilane::testing
