#include "app/frame_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_fixture.h"

namespace orbilane {
namespace {

using std::chrono::milliseconds;
using testing::AppFixture;
using testing::at;
using ::testing::ElementsAre;

using testing::START;

TEST(NextFrameDelay, FocusFramesAskForTheNextFrameAtOnce) {
  AppFixture f(START);
  AppState state = f.make();
  EXPECT_EQ(next_frame_delay(state), milliseconds{0});
}

// Only the Hora rows spend focus frames; where they are not drawn the loop
// waits as usual instead of spinning.
TEST(NextFrameDelay, FocusFramesWaitWhereNoHoraRowsSpendThem) {
  AppFixture f(START);
  f.clock.advance(milliseconds(300));
  struct Case {
    const char* name;
    void (*change)(AppState&);
    bool at_once;
  };
  for (const Case& c : {
           Case{"day page", [](AppState&) {}, true},
           Case{"hidden", [](AppState& s) { s.window_visible = false; }, false},
           Case{"settings page", [](AppState& s) { s.page = Page::settings; }, false},
           Case{"about page", [](AppState& s) { s.page = Page::about; }, false},
           Case{"chart tab", [](AppState& s) { s.details_mode = DetailsMode::day_chart; }, false},
           Case{"positions tab", [](AppState& s) { s.details_mode = DetailsMode::positions; },
                false},
       }) {
    AppState state = f.make();
    ASSERT_NE(state.focus_frames, 0);
    c.change(state);
    EXPECT_EQ(next_frame_delay(state) == milliseconds{0}, c.at_once) << c.name;
  }
  AppSettings polar;
  polar.latitude = 89.9;
  AppFixture night(at(2026, 12, 16, 12, 0));
  AppState state = night.make(polar);
  ASSERT_NE(state.focus_frames, 0);
  EXPECT_GT(next_frame_delay(state), milliseconds{0}) << "polar night";
}

TEST(NextFrameDelay, VisibleWindowRedrawsOnTheNextWholeSecond) {
  AppFixture f(START);
  AppState state = f.make();
  state.focus_frames = 0;
  f.clock.advance(milliseconds(300));
  EXPECT_EQ(next_frame_delay(state), milliseconds{700});
  f.clock.advance(milliseconds(680));
  EXPECT_EQ(next_frame_delay(state), milliseconds{50});
}

TEST(NextFrameDelay, HiddenWindowWaitsForTheBoundaryAtMostThirtySeconds) {
  AppFixture f(START);
  AppState state = f.make();
  state.focus_frames = 0;
  state.window_visible = false;
  const UtcDateTime boundary = state.today_position->next_change;
  struct Case {
    std::int64_t seconds_before;
    milliseconds expected;
  };
  for (const Case c : {Case{2400, milliseconds{30000}}, Case{10, milliseconds{10000}},
                       Case{0, milliseconds{50}}}) {
    f.clock.set_wall(to_time_point(add_seconds(boundary, -c.seconds_before)));
    EXPECT_EQ(next_frame_delay(state), c.expected) << c.seconds_before;
  }
}

TEST(NextFrameDelay, PolarDayWakesThirtySecondsAhead) {
  AppSettings settings;
  settings.latitude = 89.9;
  AppFixture f(at(2026, 12, 16, 12, 0));
  AppState state = f.make(settings);
  state.focus_frames = 0;
  state.window_visible = false;
  EXPECT_EQ(next_frame_delay(state), milliseconds{30000});
}

TEST(TrayEvents, OnlyALeftPressOpensTheDayPage) {
  AppFixture f(START);
  AppState state = f.make();
  hide_details_window(state);
  state.page = Page::about;
  state.tray_events->push({TrayButton::right, TrayClickKind::pressed});
  state.tray_events->push({TrayButton::left, TrayClickKind::released});
  begin_frame(state, false);
  EXPECT_FALSE(state.window_visible);
  state.tray_events->push({TrayButton::left, TrayClickKind::pressed});
  begin_frame(state, false);
  EXPECT_TRUE(state.window_visible);
  EXPECT_EQ(state.page, Page::schedule);
  EXPECT_EQ(state.focus_frames, 3);
}

TEST(TrayMenu, PagesCopyAndQuit) {
  AppFixture f(START);
  AppState state = f.make();
  update_ticker(state, START, true);
  state.menu_events->push(TrayMenuItem::copy_ticker_text);
  state.menu_events->push(TrayMenuItem::about);
  EXPECT_EQ(begin_frame(state, false), FrameOutcome::keep_running);
  EXPECT_THAT(f.clipboard.texts, ElementsAre(state.ticker_title));
  EXPECT_EQ(state.status_message->text, "Copied current ticker string to clipboard");
  EXPECT_EQ(state.page, Page::about);

  state.update_reminded_version = "1.1.0";
  state.menu_events->push(TrayMenuItem::check_for_updates);
  begin_frame(state, false);
  EXPECT_EQ(f.update_checks, 1);
  EXPECT_TRUE(state.update_reminded_version.empty());

  state.menu_events->push(TrayMenuItem::quit);
  state.menu_events->push(TrayMenuItem::settings);
  EXPECT_EQ(begin_frame(state, false), FrameOutcome::quit);
}

TEST(TrayMenu, CopiedTickerKeepsTheTextPresentationSelectors) {
  AppFixture f(START);
  AppState state = f.make();
  update_ticker(state, START, true);
  // Venus rules the Hora at 10:00 AM on this Thursday.
  EXPECT_NE(state.ticker_title.find("\u2640\uFE0E"), std::string::npos) << state.ticker_title;
}

TEST(TrayMenu, LaunchAtLoginTwiceLeavesItAsItWas) {
  AppFixture f(START);
  AppState state = f.make();
  f.status_item.labels = tray_menu_labels(true);
  state.menu_events->push(TrayMenuItem::launch_at_login);
  begin_frame(state, false);
  EXPECT_FALSE(state.settings.launch_at_login);
  EXPECT_EQ(f.status_item.labels[5], "Launch at Login (Off)");
  EXPECT_EQ(state.status_message->text, "Launch at login disabled");
  state.menu_events->push(TrayMenuItem::launch_at_login);
  begin_frame(state, false);
  EXPECT_TRUE(state.settings.launch_at_login);
  EXPECT_EQ(f.status_item.labels[5], "Launch at Login (On)");
  EXPECT_THAT(f.login_changes, ElementsAre(false, true));
  EXPECT_EQ(f.saves.size(), 2u);
}

// 20,000 queued clicks are one frame's work, not 20,000 autostart writes.
TEST(TrayMenu, AFloodOfQueuedChoicesIsCollapsed) {
  struct Case {
    int login_clicks;
    std::vector<bool> login_changes;
  };
  for (const Case& c : {Case{20000, {}}, Case{20001, {false}}}) {
    AppFixture f(START);
    AppState state = f.make();
    for (int i = 0; i < c.login_clicks; ++i) {
      state.menu_events->push(TrayMenuItem::launch_at_login);
      state.menu_events->push(TrayMenuItem::copy_ticker_text);
    }
    begin_frame(state, false);
    EXPECT_EQ(f.login_changes, c.login_changes) << c.login_clicks;
    EXPECT_EQ(f.saves.size(), c.login_changes.size()) << c.login_clicks;
    EXPECT_EQ(f.clipboard.texts.size(), 1u) << c.login_clicks;
  }
  EXPECT_THAT(collapse_menu_events({TrayMenuItem::about, TrayMenuItem::settings,
                                    TrayMenuItem::about, TrayMenuItem::quit}),
              ElementsAre(TrayMenuItem::about, TrayMenuItem::settings, TrayMenuItem::quit));
}

TEST(TrayMenu, WithoutAStatusItemMenuEventsAreNotRead) {
  AppFixture f(START);
  AppState state = f.make(default_settings(), false);
  state.menu_events->push(TrayMenuItem::quit);
  EXPECT_EQ(begin_frame(state, false), FrameOutcome::keep_running);
}

TEST(StatusItemPushes, OnlyWhenTheTextOrPositionChanges) {
  AppFixture f(START);
  AppState state = f.make();
  update_ticker(state, START, true);
  const std::size_t pushes = f.status_item.pushes();
  EXPECT_GT(pushes, 0u);
  EXPECT_TRUE(f.status_item.titles.empty() || f.status_item.titles.back().empty());
  f.go_to(add_seconds(START, 5));
  update_ticker(state, now_of(state), false);
  EXPECT_EQ(f.status_item.pushes(), pushes);
}

}  // namespace
}  // namespace orbilane
