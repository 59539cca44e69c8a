/*
 * Follows an update from its announcement to its installation. The tests put an UpdateState into
 * f.updates, and begin_frame copies it into the state, where the window, the offer and the spinner
 * delay take it from. A call to set therefore does not reach the state until the next frame.
 */
#include "app/update_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_fixture.h"
#include "app/frame_loop.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using ::testing::ElementsAre;

using testing::START;

UpdateState available(std::string version) {
  UpdateInfo info;
  info.version = std::move(version);
  info.notes = "Faster start";
  return {UpdateState::Available{info}};
}

// Counts over the whole life of the fixture, so a second version is expected to bring the total to
// 2, not back to 1.
long raises(const AppFixture& f) {
  return std::count(f.window.calls.begin(), f.window.calls.end(), "raise");
}

TEST(UpdateAnnouncements, ANewVersionOpensTheWindowOnceOnItsPage) {
  AppFixture f(START);
  AppState state = f.make();
  state.page = Page::settings;
  hide_details_window(state);
  f.updates->set(available("1.0.3"));
  begin_frame(state, false);
  EXPECT_TRUE(state.window_visible);
  EXPECT_EQ(state.page, Page::settings);
  // The version that opened the window is remembered, so the next frame can tell that it was
  // already announced.
  EXPECT_EQ(state.update_opened_version, "1.0.3");
  EXPECT_EQ(raises(f), 1);

  hide_details_window(state);
  begin_frame(state, false);
  EXPECT_FALSE(state.window_visible) << "the same version does not open it again";

  f.updates->set(available("1.0.4"));
  begin_frame(state, false);
  EXPECT_TRUE(state.window_visible);
  EXPECT_EQ(raises(f), 2);
}

TEST(UpdateAnnouncements, TheFrameWorksOnOneCopyOfTheState) {
  AppFixture f(START);
  AppState state = f.make();
  f.updates->set({UpdateState::Checking{}});
  begin_frame(state, false);
  f.updates->set(available("1.0.3"));
  // The new version was set after the frame had taken its copy, so the state still says Checking
  // and offers nothing.
  EXPECT_TRUE(state.update_view.is<UpdateState::Checking>());
  EXPECT_EQ(available_update(state), nullptr);
}

TEST(RemindMeLater, HidesTheOfferUntilTheMenuAsksAgain) {
  AppFixture f(START);
  AppState state = f.make();
  f.updates->set(available("1.0.3"));
  begin_frame(state, false);
  EXPECT_TRUE(update_offer_due(state));
  remind_me_later(state);
  EXPECT_FALSE(update_offer_due(state));
  ASSERT_NE(available_update(state), nullptr) << "the banner stays";

  state.menu_events->push(TrayMenuItem::check_for_updates);
  begin_frame(state, false);
  EXPECT_EQ(f.update_checks, 1);
  EXPECT_EQ(state.page, Page::about);
  EXPECT_TRUE(update_offer_due(state)) << "the same version, still available";
}

TEST(InstallOfferedUpdate, HandsTheOfferedReleaseToTheInstaller) {
  AppFixture f(START);
  AppState state = f.make();
  install_offered_update(state);
  EXPECT_TRUE(f.installs.empty()) << "nothing is offered";
  f.updates->set(available("1.0.3"));
  begin_frame(state, false);
  install_offered_update(state);
  ASSERT_EQ(f.installs.size(), 1u);
  EXPECT_EQ(f.installs[0].version, "1.0.3");
  EXPECT_EQ(f.installs[0].notes, "Faster start");
}

TEST(NextFrameDelay, TheInstallationSpinnerTurnsSmoothlyWhileShown) {
  AppFixture f(START);
  AppState state = f.make();
  state.focus_frames = 0;
  f.updates->set({UpdateState::Downloading{"1.0.3"}});
  begin_frame(state, false);
  // Cleared again after begin_frame, so that the 50 ms measured here comes from the spinner and
  // not from pending focus frames.
  state.focus_frames = 0;
  EXPECT_EQ(next_frame_delay(state), std::chrono::milliseconds{50});
  hide_details_window(state);
  // Hiding the window ends the fast frames although the download is still the current state.
  EXPECT_GT(next_frame_delay(state), std::chrono::milliseconds{50});
}

}  // namespace
}  // namespace orbilane
