/*
 * Checks how long the frame loop may wait before the next frame, and what one frame does with tray
 * and menu events. The delay tests set up the state, move the fixture's clock and compare
 * next_frame_delay with the expected wait. The event tests push to the queues held by the state,
 * call begin_frame, and read the result from the state and the fixture's recording status item,
 * clipboard and counters. Nothing pushed takes effect before that call, so its place in each test
 * matters.
 */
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

// A newly made state already has focus frames to spend. Tests of the ordinary waits therefore set
// focus_frames to 0 first, or this zero delay would hide them.
TEST(NextFrameDelay, FocusFramesAskForTheNextFrameAtOnce) {
  AppFixture f(START);
  AppState state = f.make();
  EXPECT_EQ(next_frame_delay(state), milliseconds{0});
}

// Only the Hora rows spend focus frames; where they are not drawn the loop
// waits as usual instead of spinning.
TEST(NextFrameDelay, FocusFramesWaitWhereNoHoraRowsSpendThem) {
  AppFixture f(START);
  // Moves off the whole second, where a visible window would ordinarily wait 700 ms, so a delay of
  // zero can only come from the focus frames.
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
    // Without frames left to spend, the cases that expect a wait would pass without testing
    // anything.
    ASSERT_NE(state.focus_frames, 0);
    c.change(state);
    EXPECT_EQ(next_frame_delay(state) == milliseconds{0}, c.at_once) << c.name;
  }
  AppSettings polar;
  polar.latitude = 89.9;
  // The day page is visible here, but without a sunrise there are no Hora rows to draw.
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
  // Now 980 ms into the second: only 20 ms remain, and the wait is raised to its lower limit of 50
  // ms.
  f.clock.advance(milliseconds(680));
  EXPECT_EQ(next_frame_delay(state), milliseconds{50});
}

TEST(NextFrameDelay, HiddenWindowWaitsForTheBoundaryAtMostThirtySeconds) {
  AppFixture f(START);
  AppState state = f.make();
  // A hosted item would also wake the loop on clock minutes, which the next test covers; without
  // it only the boundary and the upper limit count.
  f.status_item.is_hosted = false;
  state.focus_frames = 0;
  state.window_visible = false;
  const UtcDateTime boundary = state.today_position->next_change;
  struct Case {
    std::int64_t seconds_before;
    milliseconds expected;
  };
  // 2400 seconds ahead is cut to the limit of 30, 10 seconds ahead is waited out exactly, and at
  // the boundary itself the 50 ms minimum applies rather than zero.
  for (const Case c : {Case{2400, milliseconds{30000}}, Case{10, milliseconds{10000}},
                       Case{0, milliseconds{50}}}) {
    f.clock.set_wall(to_time_point(add_seconds(boundary, -c.seconds_before)));
    EXPECT_EQ(next_frame_delay(state), c.expected) << c.seconds_before;
  }
}

TEST(NextFrameDelay, AHostedItemWakesAHiddenWindowOnTheNextClockMinute) {
  AppFixture f(START);
  AppState state = f.make();
  state.focus_frames = 0;
  state.window_visible = false;
  const UtcDateTime boundary = state.today_position->next_change;
  // The boundary must lie well beyond the minutes tried below, or it would decide the wait instead
  // of them.
  ASSERT_GT(difference_seconds(boundary, START), 120);
  // At 20 seconds past, the next minute is 40 seconds off and the thirty-second limit wins; at 45
  // past, the 15 seconds left are below it.
  f.go_to(add_seconds(START, 20));
  EXPECT_EQ(next_frame_delay(state), milliseconds{30000});
  f.go_to(add_seconds(START, 45));
  EXPECT_EQ(next_frame_delay(state), milliseconds{15000});
  // A boundary before the minute still comes first.
  f.go_to(add_seconds(boundary, -3));
  // An upper bound rather than an exact value, because a clock minute may begin within these three
  // seconds and come first.
  EXPECT_LE(next_frame_delay(state), milliseconds{3000});
}

// With no Hora day there is no boundary to wait for, so the thirty-second limit decides.
TEST(NextFrameDelay, PolarDayWakesThirtySecondsAhead) {
  AppSettings settings;
  settings.latitude = 89.9;
  AppFixture f(at(2026, 12, 16, 12, 0));
  AppState state = f.make(settings);
  state.focus_frames = 0;
  state.window_visible = false;
  EXPECT_EQ(next_frame_delay(state), milliseconds{30000});
}

TEST(TrayEvents, APressOpensTheDayPageAndOnlyOtherButtonsOpenTheWindowMenu) {
  struct Case {
    TrayEvent event;
    bool opens;
    bool window_menu;
  };
  // The first three events are not presses and must leave the window hidden and the page alone,
  // whichever button they carry.
  for (const Case c : {Case{{TrayButton::left, TrayClickKind::released}, false, false},
                       Case{{TrayButton::right, TrayClickKind::double_click}, false, false},
                       Case{{TrayButton::right, TrayClickKind::menu_opening}, false, false},
                       Case{{TrayButton::left, TrayClickKind::pressed}, true, false},
                       Case{{TrayButton::right, TrayClickKind::pressed}, true, true},
                       Case{{TrayButton::middle, TrayClickKind::pressed}, true, true}}) {
    AppFixture f(START);
    AppState state = f.make();
    hide_details_window(state);
    // Starting on another page with the window hidden makes both effects of a press visible.
    state.page = Page::about;
    state.tray_events->push(c.event);
    begin_frame(state, false);
    const int button = static_cast<int>(c.event.button);
    const int kind = static_cast<int>(c.event.kind);
    EXPECT_EQ(state.window_visible, c.opens) << button << "/" << kind;
    EXPECT_EQ(state.page, c.opens ? Page::schedule : Page::about) << button << "/" << kind;
    EXPECT_EQ(state.open_window_menu, c.window_menu) << button << "/" << kind;
  }
}

// The time left moves a minute at a time between the ticker's changes, and
// the menu's opening brings it up to the second it opens.
TEST(TrayEvents, CountdownsMoveEachMinuteAndWhenTheMenuOpens) {
  AppFixture f(START);
  AppState state = f.make();
  hide_details_window(state);
  update_ticker(state, START, true);
  // Taken after the first update, so that later counts show whether a new icon was pushed.
  const std::size_t icons = f.status_item.icons.size();
  ASSERT_EQ(f.status_item.menu_tickers.size(), 1u);
  const std::string first = f.status_item.tooltips.back();
  EXPECT_THAT(first, ::testing::StartsWith(state.ticker_title + "\n"));
  EXPECT_THAT(first, ::testing::HasSubstr(" min left in "));

  f.go_to(add_seconds(START, 30));
  begin_frame(state, false);
  EXPECT_EQ(f.status_item.menu_tickers.size(), 1u) << "same minute, nothing new";

  // A full minute after the first push the countdown has moved, so the menu and the tooltip are
  // sent again.
  f.go_to(add_seconds(START, 60));
  begin_frame(state, false);
  ASSERT_EQ(f.status_item.menu_tickers.size(), 2u);
  EXPECT_NE(f.status_item.tooltips.back(), first);
  EXPECT_EQ(f.status_item.icons.size(), icons) << "the icon waits for a change";

  // One second after the last push no new minute has begun, so the third push can only come from
  // the menu opening.
  f.go_to(add_seconds(START, 61));
  state.tray_events->push({TrayButton::right, TrayClickKind::menu_opening});
  begin_frame(state, false);
  EXPECT_EQ(f.status_item.menu_tickers.size(), 3u);
  EXPECT_FALSE(state.window_visible);
}

TEST(TrayMenu, PagesCopyAndQuit) {
  AppFixture f(START);
  AppState state = f.make();
  update_ticker(state, START, true);
  state.menu_events->push(TrayMenuItem::copy_ticker_text);
  state.menu_events->push(TrayMenuItem::about);
  // Both queued items are handled in this one frame.
  EXPECT_EQ(begin_frame(state, false), FrameOutcome::keep_running);
  EXPECT_THAT(f.clipboard.texts, ElementsAre(state.ticker_title));
  EXPECT_EQ(state.status_message->text, "Copied current ticker string to clipboard");
  EXPECT_EQ(state.page, Page::about);

  // A check asked for from the menu must forget the version already reminded about; the value is
  // set first so that clearing it shows.
  state.update_reminded_version = "1.1.0";
  state.menu_events->push(TrayMenuItem::check_for_updates);
  begin_frame(state, false);
  EXPECT_EQ(f.update_checks, 1);
  EXPECT_TRUE(state.update_reminded_version.empty());

  // Quit decides the frame's outcome even with another item queued behind it.
  state.menu_events->push(TrayMenuItem::quit);
  state.menu_events->push(TrayMenuItem::settings);
  EXPECT_EQ(begin_frame(state, false), FrameOutcome::quit);
}

TEST(TrayMenu, CopiedTickerKeepsTheTextPresentationSelectors) {
  AppFixture f(START);
  AppState state = f.make();
  // The copy equals ticker_title, as PagesCopyAndQuit checks, so looking at the title is enough
  // here.
  update_ticker(state, START, true);
  // Venus rules the Hora at 10:00 AM on this Thursday.
  EXPECT_NE(state.ticker_title.find("\u2640\uFE0E"), std::string::npos) << state.ticker_title;
}

TEST(TrayMenu, LaunchAtLoginTwiceLeavesItAsItWas) {
  AppFixture f(START);
  AppState state = f.make();
  // Held by reference, so the reads after each frame see the current check mark.
  const auto& checked = f.status_item.checked[5];
  state.menu_events->push(TrayMenuItem::launch_at_login);
  begin_frame(state, false);
  // The setting starts out on, so the first click turns it off and the second back on. Each click
  // changes the login entry once and saves once.
  EXPECT_FALSE(state.settings.launch_at_login);
  EXPECT_FALSE(checked);
  EXPECT_EQ(state.status_message->text, "Launch at login disabled");
  state.menu_events->push(TrayMenuItem::launch_at_login);
  begin_frame(state, false);
  EXPECT_TRUE(state.settings.launch_at_login);
  EXPECT_TRUE(checked);
  EXPECT_THAT(f.login_changes, ElementsAre(false, true));
  EXPECT_EQ(f.saves.size(), 2u);
}

TEST(TrayMenu, WithoutAStatusItemMenuEventsAreNotRead) {
  AppFixture f(START);
  // The state is made without a status item, so the queued quit must not end the loop.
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
  // The item's title must stay unused: either none was pushed or the last one was empty.
  EXPECT_TRUE(f.status_item.titles.empty() || f.status_item.titles.back().empty());
  // Five seconds later the minute and the Hora are the same, so an update has nothing new to send.
  f.go_to(add_seconds(START, 5));
  update_ticker(state, now_of(state), false);
  EXPECT_EQ(f.status_item.pushes(), pushes);
}

}  // namespace
}  // namespace orbilane
