/*
 * Drives the alerts through whole frames on fake clocks and reads what reached the notifier, the
 * log and the tray menu. A test takes the first computed alert, moves the clock relative to its
 * time and runs a frame, so no expected time depends on a hand-calculated sunrise. The cases cover
 * the normal showing, lateness after a clock jump, the one-hour pause, recomputation, a missing
 * notifier and a state without rules.
 */
#include "app/alert_runner.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/frame_loop.h"
#include "platform/fake/fake_notifier.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::START;

constexpr auto PAUSE = static_cast<std::size_t>(TrayMenuItem::pause_alerts);

// New York on Thursday 2026-03-05 at 10:00, a Rahu Kalam rule ten minutes
// ahead, the window away so the frame loop waits for the alert alone.
struct AlertFixture {
  // Declared before the state, which holds pointers into the app fixture and to the notifier:
  // members are destroyed in reverse order, so the state goes first.
  AppFixture app{START};
  FakeNotifier notifier;
  AppState state;

  // Only the period is chosen here; the ten-minute lead is the default of the settings. Without a
  // notifier the service stays as AppFixture::services leaves it. One frame runs before the test
  // body starts.
  explicit AlertFixture(bool with_notifier = true) {
    AppSettings settings = default_settings();
    settings.alert_periods = {AlertPeriod::rahu_kalam};
    state = app.make(settings);
    if (with_notifier) state.services.notifier = &notifier;
    hide_details_window(state);
    frame();
  }
  void frame() { begin_frame(state, false); }
  // Refers into the alert list, which a later frame may rebuild, so tests that run more frames
  // copy the alert first. An empty list makes at() throw.
  const Alert& first() const { return state.alert_run.alerts.at(0); }
};

TEST(AlertRunner, ShownOnceAtItsTimeWithTheWindowsTimesAndTheRulesTag) {
  AlertFixture f;
  ASSERT_FALSE(f.state.alert_run.alerts.empty());
  const Alert rahu = f.first();
  EXPECT_EQ(rahu.rule.period, AlertPeriod::rahu_kalam);
  // The frame loop sleeps until the alert, not a moment longer.
  f.app.go_to(add_seconds(rahu.at, -3));
  // Three seconds before the alert nothing may be sent yet, and the delay must fall between 2000
  // and 3000 ms, so the loop wakes neither late nor much too early.
  f.frame();
  EXPECT_TRUE(f.notifier.sent.empty());
  EXPECT_EQ(next_alert_wake(f.state), rahu.at);
  EXPECT_LE(next_frame_delay(f.state), std::chrono::milliseconds(3000));
  EXPECT_GE(next_frame_delay(f.state), std::chrono::milliseconds(2000));

  // Two frames at the very same instant: the first shows the alert, the second must not show it
  // again.
  f.app.go_to(rahu.at);
  f.frame();
  f.frame();
  ASSERT_EQ(f.notifier.sent.size(), 1U);
  const DesktopNotification& shown = f.notifier.sent[0];
  EXPECT_EQ(shown.tag, "rahu_kalam");
  EXPECT_EQ(shown.summary, "Rahu Kalam in 10 min");
  EXPECT_TRUE(shown.body.ends_with(" \u00B7 New York, NY")) << shown.body;
  EXPECT_NE(shown.body.find(" to "), std::string::npos);
  EXPECT_EQ(shown.image_width, 64U);
  // Four bytes for each pixel of a 64 by 64 image, 16384 in all.
  EXPECT_EQ(shown.image_rgba.size(), 64U * 64U * 4U);
}

TEST(AlertRunner, AClockJumpShowsAnAlertUpToTwoMinutesLateAndDropsOneLater) {
  const struct {
    const char* name;
    std::int64_t after_alert_seconds;
    bool shown;
  } cases[] = {
      {"woken 30 s after", 30, true},
      {"woken 2 min after", 120, true},
      {"woken 3 min after", 180, false},
      {"woken an hour after", 3600, false},
  };
  for (const auto& c : cases) {
    AlertFixture f;
    const Alert rahu = f.first();
    // A sleep: the wall clock moves, the monotonic clock does not.
    const auto now = from_time_point(f.app.clock.wall_now());
    // The jump is measured from the present wall time, so the clock lands exactly the case's
    // seconds after the alert. 120 s still counts as in time, 180 s does not.
    f.app.clock.jump_wall(
        std::chrono::seconds(difference_seconds(add_seconds(rahu.at, c.after_alert_seconds), now)));
    f.frame();
    EXPECT_EQ(f.notifier.sent.size(), c.shown ? 1U : 0U) << c.name;
  }
}

TEST(AlertRunner, PausedForAnHourFromEitherMenu) {
  AlertFixture f;
  const Alert rahu = f.first();
  f.app.go_to(add_minutes(rahu.at, -30));
  f.frame();
  EXPECT_EQ(run_menu_item(f.state, TrayMenuItem::pause_alerts), FrameOutcome::keep_running);
  EXPECT_EQ(f.app.status_item.menu_labels[PAUSE], "Resume Alerts");
  EXPECT_EQ(pause_menu_label(f.state), "Resume Alerts");
  // The pause began 30 minutes before the alert and lasts 60, so it ends 30 minutes after it. The
  // next wake is that end, when the menu label has to change, and not the paused alert.
  EXPECT_EQ(next_alert_wake(f.state), add_minutes(rahu.at, 30));
  f.app.go_to(rahu.at);
  f.frame();
  EXPECT_TRUE(f.notifier.sent.empty());
  // The hour is over: the menu offers the pause again.
  f.app.go_to(add_minutes(rahu.at, 30));
  f.frame();
  EXPECT_EQ(f.app.status_item.menu_labels[PAUSE], "Pause Alerts for 1 Hour");
  // The alert that fell inside the pause is not made up for afterwards.
  EXPECT_TRUE(f.notifier.sent.empty());

  // Resumed early by hand, the next alert comes as usual.
  AlertFixture g;
  // The same menu item toggles: the first call pauses, the second resumes.
  run_menu_item(g.state, TrayMenuItem::pause_alerts);
  run_menu_item(g.state, TrayMenuItem::pause_alerts);
  EXPECT_EQ(g.app.status_item.menu_labels[PAUSE], "Pause Alerts for 1 Hour");
  g.app.go_to(g.first().at);
  g.frame();
  EXPECT_EQ(g.notifier.sent.size(), 1U);
}

TEST(AlertRunner, NewSettingsAndANewDayRecomputeTheAlerts) {
  AlertFixture f;
  const Alert rahu = f.first();
  // Five minutes ahead instead of ten, and Jupiter's Horas too, applied as
  // the settings page applies them.
  f.state.settings.alert_lead_minutes = 5;
  f.state.settings.alert_hora_lords = {Planet::jupiter};
  // Changing the settings alone is not enough; the refresh followed by a frame brings the new
  // list.
  refresh_all(f.state);
  f.frame();
  EXPECT_TRUE(std::any_of(f.state.alert_run.alerts.begin(), f.state.alert_run.alerts.end(),
                          [](const Alert& a) { return a.rule.is_hora; }));
  const auto rahu_now =
      std::find_if(f.state.alert_run.alerts.begin(), f.state.alert_run.alerts.end(),
                   [](const Alert& a) { return !a.rule.is_hora; });
  ASSERT_NE(rahu_now, f.state.alert_run.alerts.end());
  // The moment stays the same while the lead shrinks from ten minutes to five, so the alert moves
  // five minutes later.
  EXPECT_EQ(rahu_now->at, add_minutes(rahu.at, 5));

  // The next day's alerts once the day has turned.
  f.app.go_to(add_minutes(rahu.at, 24 * 60));
  f.frame();
  EXPECT_EQ(f.state.today, (CivilDate{2026, 3, 6}));
  // 80000 s is a little over 22 hours, so the first day's own alert, at a difference of zero,
  // cannot satisfy this.
  EXPECT_TRUE(std::any_of(f.state.alert_run.alerts.begin(), f.state.alert_run.alerts.end(),
                          [&](const Alert& a) {
                            return !a.rule.is_hora && difference_seconds(a.at, rahu.at) > 80000;
                          }));
}

TEST(AlertRunner, WithoutANotifierAlertsGoToTheLogAndTheLackIsToldOnce) {
  AlertFixture f(false);
  const Alert rahu = f.first();
  f.app.go_to(rahu.at);
  f.frame();
  // Counts the log lines that begin with the given text; rfind from position 0 can match only at
  // the start.
  const auto count = [&](const std::string& start) {
    return std::count_if(f.app.log.begin(), f.app.log.end(),
                         [&](const std::string& line) { return line.rfind(start, 0) == 0; });
  };
  EXPECT_EQ(count("Alert: Rahu Kalam in 10 min"), 1);
  EXPECT_EQ(count("Desktop notifications are not available"), 1);
}

TEST(AlertRunner, NoRulesNoAlertsAndNoWakes) {
  AppFixture app{START};
  AppState state = app.make();
  begin_frame(state, false);
  EXPECT_TRUE(state.alert_run.alerts.empty());
  // No value means that alerts set no wake time for the frame loop.
  EXPECT_EQ(next_alert_wake(state), std::nullopt);
}

}  // namespace
}  // namespace orbilane
