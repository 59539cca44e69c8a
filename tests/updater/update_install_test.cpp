// Installing an accepted release: the Linux route to the download page, the
// hand-over to the macOS route, and the thread the installation runs on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_program_runner.h"
#include "platform/fake/fake_url_opener.h"
#include "support/printable.h"
#include "update_state_printer.h"
#include "updater/update_install.h"

namespace orbilane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

UpdateInfo release() {
  return {"1.0.3", "", "", "https://orbilane.app/downloads/O.dmg", "", ""};
}

// install_update, with every process and page recorded; no program answers.
class InstallUpdateTest : public ::testing::Test {
 protected:
  InstallUpdateTest() { state_.set({UpdateState::Available{release()}}); }

  void install() {
    install_update(
        release(), state_, [this] { seen_.push_back(state_.get()); }, platform_);
  }

  FakeProgramRunner programs_;
  FakeUrlOpener opener_;
  std::vector<int> exits_;
  InstallerPlatform platform_{
      UpdateInstallRoute::open_download_page, opener_,
      macos::BundleSwapPlatform{programs_, macos::system_code_signing(), "/var/folders/T",
                                "/Applications/Orbilane.app/Contents/MacOS/orbilane",
                                [this](int status) { exits_.push_back(status); }}};
  SharedUpdateState state_;
  std::vector<UpdateState> seen_;
};

// On Linux the page is opened and the application keeps running.
TEST_F(InstallUpdateTest, TheDownloadPageRouteOpensThePageAndKeepsTheState) {
  install();
  EXPECT_THAT(opener_.opened, ElementsAre("https://orbilane.app/downloads"));
  EXPECT_EQ(state_.get(), UpdateState{UpdateState::Available{release()}});
  EXPECT_THAT(programs_.calls, IsEmpty());
  EXPECT_THAT(exits_, IsEmpty());

  opener_.failure = Failure{"No such file or directory", FailureKind::missing};
  install();
  EXPECT_THAT(seen_, ElementsAre(UpdateState{UpdateState::Failed{
                         "Failed to open the download page: No such file or directory"}}));
}

// The macOS route itself is tested in macos/: here it is only seen to start
// (its download, which finds no curl).
TEST_F(InstallUpdateTest, TheBundleRouteHandsTheInstallationToTheMacosRoute) {
  platform_.route = UpdateInstallRoute::replace_bundle;
  install();
  EXPECT_THAT(opener_.opened, IsEmpty());
  ASSERT_EQ(programs_.calls.size(), 1u);
  EXPECT_EQ(programs_.calls[0].argv.front(), "/usr/bin/curl");
  EXPECT_THAT(seen_,
              ElementsAre(UpdateState{UpdateState::Downloading{"1.0.3"}},
                          UpdateState{UpdateState::Failed{"Failed to download macOS DMG update"}}));
  EXPECT_THAT(exits_, IsEmpty());
}

TEST(SystemInstallerPlatform, OnLinuxShowsTheDownloadPage) {
  EXPECT_EQ(system_installer_platform().route, UpdateInstallRoute::open_download_page);
}

TEST(StartUpdateInstall, HandsTheInstallationToAThread) {
  auto state = make_update_state();
  std::vector<std::function<void()>> started;
  start_update_install(release(), state, {}, [&](std::function<void()> work) {
    started.push_back(std::move(work));
    return Result<void>();
  });
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(state->get(), UpdateState{});
}

TEST(StartUpdateInstall, FailsWhenNoThreadStarts) {
  auto state = make_update_state();
  int repaints = 0;
  start_update_install(
      release(), state, [&] { ++repaints; },
      [](std::function<void()>) {
        return Result<void>(Failure{"Resource temporarily unavailable"});
      });
  EXPECT_EQ(
      state->get(),
      (UpdateState{UpdateState::Failed{"Failed to start update installation: Resource temporarily "
                                       "unavailable"}}));
  EXPECT_EQ(repaints, 1);
}

}  // namespace
}  // namespace orbilane
