// The update dialogs against the real update check, which reads its answers
// from a stand-in "curl" first on PATH (there is no network here).
#include "ui/update_dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "app/app_fixture.h"
#include "app/frame_loop.h"
#include "support/headless_gui.h"
#include "support/stub_programs.h"
#include "ui/details_window.h"
#include "ui/view_style.h"
#include "updater/update_check.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using testing::HeadlessGui;
using testing::ScopedEnv;
using testing::TempDir;
using testing::TextRun;
using testing::write_executable;
using testing::write_text_file;

using testing::START;
constexpr const char* OFFER_TITLE = "Orbilane Update Available";
constexpr const char* BANNER = "Update available: Orbilane v1.0.3 (you have v1.0.2)";

class UpdateDialogs : public ::testing::Test {
 protected:
  UpdateDialogs()
      : path_("PATH", (dir_.path() / "bin").string() + ":/usr/bin:/bin"),
        fixture(START),
        state(fixture.make()),
        gui([this] {
          // Runs even while the window is hidden, because this is the step that can open it for a
          // new version. Visibility is therefore checked after it, not before.
          begin_frame(state, false);
          if (!state.window_visible) return;
          ui::draw_details_window(state);
          ui::draw_update_dialogs(state);
        }) {
    // The loop leaves the last argument, the address, in `last`. Anything not ending in
    // version.json exits with 22, curl's own code for an HTTP error under --fail. Otherwise the
    // manifest is printed, read afresh on each call, so publish() can change the answer between
    // two checks.
    write_executable(dir_.path() / "bin" / "curl",
                     "#!/bin/sh\n"
                     "for last in \"$@\"; do :; done\n"
                     "case \"$last\" in *version.json) ;; *) exit 22 ;; esac\n"
                     "exec /bin/cat '" +
                         (dir_.path() / "manifest").string() + "'\n");
    // Runs the real check on one of this fixture's worker threads, with a callback that does
    // nothing; the tests poll the shared state instead.
    state.services.start_update_check = [this] {
      start_update_check(
          fixture.updates, [] {}, workers_.starter("check"));
    };
    ui::use_window_fonts(testing::shared_window_fonts());
    gui.frame(3);
  }

  // The notes go into the JSON as they are, so they must not contain quotes, backslashes or line
  // breaks.
  void publish(const std::string& notes) {
    write_text_file(dir_.path() / "manifest",
                    R"({"version": "1.0.3", "notes": ")" + notes + R"("})");
  }

  // Starts a check as the background loop does and waits for its answer.
  void check_now() {
    state.services.start_update_check();
    finish_check();
  }

  void finish_check() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls every 10 ms for up to 20 seconds. The state must already be Checking on entry, or the
    // loop ends at once and the assertion below sees the old state. That assertion also turns a
    // timeout or a failed check into a test failure.
    while (fixture.updates->get().is<UpdateState::Checking>() &&
           std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fixture.updates->get().is<UpdateState::Available>());
    // The answer arrives outside the frame loop, so frames have to run before the state and the
    // dialogs show it.
    gui.frame(2);
  }

  std::optional<TextRun> find(std::string_view text) const { return gui.drawn().find_text(text); }
  bool shows(std::string_view text) const { return find(text).has_value(); }
  long raises() const {
    return std::count(fixture.window.calls.begin(), fixture.window.calls.end(), "raise");
  }

  // The order of these members matters: path_ is built from dir_, state from fixture, and gui
  // draws state. They are destroyed in reverse.
  TempDir dir_;
  ScopedEnv path_;
  AppFixture fixture;
  AppState state;
  HeadlessGui gui;
  // Last, so a check still running ends before what it uses goes.
  Workers workers_;
};

TEST_F(UpdateDialogs, ANewVersionOpensTheWindowOnceWithTheOffer) {
  publish("Faster start");
  hide_details_window(state);
  check_now();
  EXPECT_TRUE(state.window_visible);
  EXPECT_EQ(raises(), 1);
  EXPECT_EQ(state.page, Page::schedule) << "the page it had";
  EXPECT_TRUE(shows(OFFER_TITLE));
  EXPECT_TRUE(shows("A new version of Orbilane (v1.0.3) is available!"));
  EXPECT_EQ(find("Faster start")->colour, ui::colour(0x64748B));
  EXPECT_TRUE(shows(BANNER));

  // The finished check still says Available during these frames, so a window that opened on the
  // state alone would come back.
  hide_details_window(state);
  gui.frame(3);
  EXPECT_FALSE(state.window_visible) << "no second opening for the same version";
}

TEST_F(UpdateDialogs, RemindMeLaterKeepsTheBannerUntilTheMenuChecksAgain) {
  publish("");
  check_now();
  ASSERT_TRUE(gui.click("Remind Me Later"));
  gui.frame();
  EXPECT_FALSE(shows(OFFER_TITLE));
  EXPECT_TRUE(shows(BANNER));

  // The request is picked up by begin_frame in the next frame, which also starts the check that
  // finish_check then waits for.
  state.menu_events->push(TrayMenuItem::check_for_updates);
  gui.frame();
  EXPECT_EQ(state.page, Page::about);
  finish_check();
  // The same version was put off above, yet a check the user asks for offers it again.
  EXPECT_TRUE(shows(OFFER_TITLE));
  ASSERT_TRUE(gui.click("Update to v1.0.3 & Restart"));
  ASSERT_EQ(fixture.installs.size(), 1u);
  EXPECT_EQ(fixture.installs[0].version, "1.0.3");
}

TEST_F(UpdateDialogs, EmptyNotesLeaveNoBlankLine) {
  // Measures from the last fixed line of text to the buttons; the notes, when there are any, lie
  // between the two.
  const auto gap_above_buttons = [this] {
    return find("Update to v1.0.3 & Restart")->min.y -
           find("You are currently running v1.0.2. Would you like to download and install")->max.y;
  };
  publish("Faster start");
  check_now();
  const float notes_height = find("Faster start")->max.y -
                             find("v1.0.3 now?")->max.y;  // the notes line and the spacing above it
  const float with_notes = gap_above_buttons();
  // Clears the first answer and the note that 1.0.3 was already offered, so that the second check
  // opens the dialog again for the same version.
  fixture.updates->set({UpdateState::Idle{}});
  state.update_reminded_version.clear();
  publish("");
  check_now();
  // If the gap was 60 with notes that take 20 including their spacing, it must now be 40. A blank
  // line left behind would make it larger.
  EXPECT_FLOAT_EQ(gap_above_buttons(), with_notes - notes_height);
}

TEST_F(UpdateDialogs, AnInstallationShowsItsOwnDialogInstead) {
  // Sets the state directly, so the dialog is shown without a download running.
  fixture.updates->set({UpdateState::Downloading{"1.0.3"}});
  gui.frame(2);
  EXPECT_TRUE(shows("Updating Orbilane"));
  EXPECT_FALSE(shows(OFFER_TITLE));
  EXPECT_FALSE(shows(BANNER));
  // Broken into lines, each centred in the dialog.
  const auto first = find("Downloading and installing Orbilane v1.0.3... The app will");
  const auto second = find("restart automatically.");
  // Stops here if either line is missing or broken at another word, before the optionals are
  // dereferenced.
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->colour, ui::colour(0x0F172A));
  EXPECT_NEAR(first->centre().x, second->centre().x, 1.0f);
  const auto title = find("Updating Orbilane");
  // The title is taken to start 5 to the right of the dialog's left edge. With the title at 105
  // the edge is 100 and the middle 290, so a text centre from 282 to 298 passes.
  EXPECT_NEAR(second->centre().x, title->min.x - 5.0f + 190.0f, 8.0f) << "the middle of 380";
}

}  // namespace
}  // namespace orbilane
