/*
 * Tests the About page by drawing it without a display and checking the text, colour and place of
 * what was drawn. The `AboutPage` fixture ties an application state to a headless GUI; a test sets
 * an updater state or clicks a text, lets frames run and then searches the last drawing. The
 * picture test at the end goes through the offscreen OpenGL renderer instead and writes PNG files.
 */
#include "ui/about_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/frame_loop.h"
#include "app/update_actions.h"
#include "astronomy/swiss_ephemeris.h"
#include "platform/fake/fake_program_runner.h"
#include "support/headless_gui.h"
#include "support/offscreen_gl.h"
#include "ui/details_window.h"
#include "ui/update_dialogs.h"
#include "ui/view_style.h"
#include "updater/update_check.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using ::testing::ElementsAre;
using testing::HeadlessGui;
using ::testing::IsEmpty;
using testing::TextRun;

using testing::START;

// An offer of 1.0.3, one release above the 1.0.2 the page shows as installed; `notes` may be
// empty.
UpdateState available(std::string notes) {
  UpdateInfo info;
  info.version = "1.0.3";
  info.notes = std::move(notes);
  return {UpdateState::Available{info}};
}

// The About page as the frame loop draws it: the frame's start (which takes
// the updater's state), the window and the dialogs.
class AboutPage : public ::testing::Test {
 protected:
  // The view reads `state` through `this`, so `gui` is declared after `state` and destroyed before
  // it. The first frames run in the body, once the fonts and the page are set.
  AboutPage()
      : fixture(START), state(fixture.make()), gui([this] {
          begin_frame(state, false);
          ui::draw_details_window(state);
          ui::draw_update_dialogs(state);
        }) {
    ui::use_window_fonts(testing::shared_window_fonts());
    state.page = Page::about;
    gui.frame(3);
  }

  // The state goes in through the updater, not straight into `state`, so `begin_frame` has to run
  // before the page can show it.
  void show(UpdateState update) {
    fixture.updates->set(std::move(update));
    gui.frame(2);
  }

  // Sees only what the latest frame drew, so a change needs a `gui.frame` before it can be found.
  std::optional<TextRun> find(std::string_view text) const { return gui.drawn().find_text(text); }
  bool shows(std::string_view text) const { return find(text).has_value(); }

  AppFixture fixture;
  AppState state;
  HeadlessGui gui;
};

TEST_F(AboutPage, HeaderVersionAndCredits) {
  const auto title = find("About Orbilane");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->colour, ui::colour(0x0F172A));
  EXPECT_EQ(find("v1.0.2")->colour, ui::colour(0x026AE1));
  EXPECT_TRUE(shows("Quillmoor"));
  ASSERT_TRUE(gui.click("github.com/Quillmoor"));
  ASSERT_TRUE(gui.click("orbilane.app"));
  // The Swiss Ephemeris's licence asks for its credit; the line under it
  // says which ephemeris the precise calculation reads.
  ASSERT_TRUE(gui.click("Swiss Ephemeris by Astrodienst AG (AGPL-3.0)"));
  // Matches the exact list in click order, so a link that opened twice or not at all would fail
  // too.
  EXPECT_THAT(fixture.urls.opened,
              ElementsAre("https://github.com/Quillmoor", "https://orbilane.app",
                          "https://www.astro.com/swisseph/"));
  EXPECT_TRUE(shows(swiss_ephemeris_description()));
}

struct StatusCase {
  UpdateState update;
  std::string line;
  ui::Rgb colour;
};

TEST_F(AboutPage, OneStatusLinePerState) {
  const std::vector<StatusCase> cases{
      {{UpdateState::Idle{}},
       "Installed version: v1.0.2. Automatic background update checks are active.",
       0x475569},
      {{UpdateState::Checking{}}, "Checking orbilane.app for updates...", 0x026AE1},
      {{UpdateState::UpToDate{"1.0.2"}}, "Orbilane is up to date (v1.0.2).", 0x15803D},
      {available(""), "New version available: v1.0.3 (current: v1.0.2)", 0xD97706},
      {{UpdateState::Downloading{"1.0.3"}}, "Downloading Orbilane v1.0.3...", 0x026AE1},
      {{UpdateState::Installing{"1.0.3"}},
       "Installing Orbilane v1.0.3 and restarting...",
       0x15803D},
      {{UpdateState::Failed{"Unable to reach update server at orbilane.app"}},
       "Update check status: Unable to reach update server at orbilane.app",
       0xB91C1C},
  };
  // The cases run one after another on the same page, so each also shows that the line replaces
  // the one before it.
  for (const StatusCase& c : cases) {
    show(c.update);
    const auto line = find(c.line);
    ASSERT_TRUE(line) << c.line;
    EXPECT_EQ(line->colour, ui::colour(c.colour)) << c.line;
  }
}

TEST_F(AboutPage, EmptyNotesLeaveNoBlankLine) {
  show(available("Faster start"));
  // The gap from the bottom of the notes to the top of the button.
  const float with_notes =
      find("Install Update v1.0.3 & Restart Now")->min.y - find("Faster start")->max.y;
  EXPECT_EQ(find("Faster start")->colour, ui::colour(0x374151));
  show(available(""));
  // Without notes the gap starts at the status line instead. An empty line drawn for the notes
  // would make it larger than the first gap by that line's height and spacing.
  const float without_notes = find("Install Update v1.0.3 & Restart Now")->min.y -
                              find("New version available: v1.0.3 (current: v1.0.2)")->max.y;
  EXPECT_FLOAT_EQ(without_notes, with_notes);
}

TEST_F(AboutPage, InstallButtonsHandTheOfferedReleaseOver) {
  show(available(""));
  ASSERT_TRUE(gui.click("Install Update v1.0.3 & Restart Now"));
  ASSERT_TRUE(gui.click("Update & Restart Now"));
  // One hand-over for each of the two buttons; index 1 is the second click's.
  ASSERT_EQ(fixture.installs.size(), 2u);
  EXPECT_EQ(fixture.installs[1].version, "1.0.3");
}

TEST_F(AboutPage, WhereInstallingOpensTheDownloadPageTheButtonsSaySoOnHover) {
  show(available(""));
  const auto button = find("Install Update v1.0.3 & Restart Now");
  const char* hint = "Opens the Orbilane download page in your browser; Orbilane keeps running.";
  // The pointer is only placed over the button, not pressed, so no install starts.
  gui.io().MousePos = button->centre();
  gui.frame(2);
  EXPECT_FALSE(shows(hint)) << "a system that installs by itself";
  // The pointer stays where it is, so the route alone accounts for the hint appearing.
  state.services.update_install_route = UpdateInstallRoute::open_download_page;
  gui.frame(2);
  EXPECT_TRUE(shows(hint));
}

TEST_F(AboutPage, WhileCheckingNoSecondCheckStarts) {
  FakeProgramRunner programs;
  int threads = 0;
  // Counts the request but never runs the function it is given, so the check cannot finish and the
  // state stays at `Checking` for the second click.
  const ThreadStarter count_threads = [&](std::function<void()>) -> Result<void> {
    ++threads;
    return {};
  };
  // Puts the real `start_update_check` behind the button, with the counting starter in place of a
  // thread.
  state.services.start_update_check = [&] {
    start_update_check(
        fixture.updates, [] {}, count_threads, programs);
  };
  ASSERT_TRUE(gui.click("Check for Updates Now"));
  EXPECT_EQ(threads, 1);
  gui.frame();
  EXPECT_TRUE(shows("Checking orbilane.app for updates..."));
  ASSERT_TRUE(gui.click("Check for Updates Now"));
  // Still 1: the second click reached the button but started nothing.
  EXPECT_EQ(threads, 1);
  EXPECT_TRUE(fixture.updates->get().is<UpdateState::Checking>());
}

TEST_F(AboutPage, DescribesTheLinuxProgramWithoutAnAutomaticInstallChoice) {
  const auto drawn = gui.drawn();
  std::string page;
  // Joined with spaces, so a phrase that wraps over two runs, such as "floating ticker" and
  // "strip", is still found whole.
  for (const auto& run : drawn.texts()) page += run.text + " ";
  for (const char* named : {"panel", "floating ticker strip", "--watch"}) {
    EXPECT_NE(page.find(named), std::string::npos) << named << " in\n" << page;
  }
  for (const char* foreign : {"macOS", "Windows", "Automatically download and install"}) {
    EXPECT_EQ(page.find(foreign), std::string::npos) << foreign << " in\n" << page;
  }
  ASSERT_TRUE(gui.click("Open Settings"));
  EXPECT_EQ(state.page, Page::settings);
}

TEST_F(AboutPage, TheBannerStandsOnEveryPage) {
  show(available(""));
  for (const Page page : {Page::schedule, Page::settings, Page::about}) {
    state.page = page;
    gui.frame(2);
    const auto banner = find("Update available: Orbilane v1.0.3 (you have v1.0.2)");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->colour, ui::colour(0x92400E));
    // y grows downwards, so the smaller value is the higher one.
    EXPECT_LT(banner->min.y, find("Today")->min.y) << "above the header bar";
  }
  // A state other than an offer takes the banner away again, checked on the last page of the loop.
  show({UpdateState::Failed{"offline"}});
  EXPECT_FALSE(shows("Update available: Orbilane v1.0.3 (you have v1.0.2)"));
}

// Two pictures to look at: the page as it usually is, and the offer of a
// new release with its banner and dialog.
TEST(AboutPagePicture, RendersOffscreenWithAndWithoutAnOffer) {
  AppFixture fixture(START);
  AppState state = fixture.make();
  state.page = Page::about;
  ui::use_window_fonts(testing::shared_window_fonts());
  UpdateInfo info;
  info.version = "1.0.3";
  info.notes = "Faster start and a clearer share card.";
  struct Case {
    UpdateState update;
    const char* file;
  };
  // Both cases share one `state`, so the second picture starts from what the first left there.
  for (const Case& c : {Case{{UpdateState::UpToDate{"1.0.2"}}, "about_page.png"},
                        Case{{UpdateState::Available{info}}, "update_offer.png"}}) {
    fixture.updates->set(c.update);
    // The view below does not call `begin_frame`, so the new updater state is announced here
    // before the frames run.
    announce_updates(state);
    auto picture = testing::render_view_offscreen(
        [&] {
          ui::draw_details_window(state);
          ui::draw_update_dialogs(state);
        },
        {}, 4);
    // The message is read only when the check fails; `std::get<std::string>` would throw on a
    // variant that holds a picture.
    ASSERT_TRUE(std::holds_alternative<PixelBuffer>(picture)) << std::get<std::string>(picture);
    const PixelBuffer& image = std::get<PixelBuffer>(picture);
    // `write_png` returns the error, so an empty result is success. The names are relative, so the
    // files land in the working directory.
    ASSERT_FALSE(testing::write_png(image, c.file));
    // The picture is cleared to white, 0xFFFFFF, before drawing, so this value shows that the
    // window's panel covers the spot near the left edge.
    EXPECT_EQ(testing::rgb_at(image, 3, 700), 0xF9FAFBu) << "panel fill";
  }
}

}  // namespace
}  // namespace orbilane
