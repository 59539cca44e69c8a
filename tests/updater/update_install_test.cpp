// Installing an accepted release: the download, the application path, the
// start of the installer script and the Linux route to the download page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_code_signing.h"
#include "platform/fake/fake_program_runner.h"
#include "platform/fake/fake_url_opener.h"
#include "platform/installer_script.h"
#include "support/printable.h"
#include "support/stub_programs.h"
#include "update_state_printer.h"
#include "updater/update_install.h"

namespace orbilane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Call = FakeProgramRunner::Call;
using Kind = FakeProgramRunner::CallKind;

struct AppPathCase {
  std::optional<std::filesystem::path> executable;
  std::string application;
};

void PrintTo(const AppPathCase& c, std::ostream* os) {
  *os << (c.executable ? testing::quoted(c.executable->string()) : "no executable path");
}

class FindApplicationPathTest : public ::testing::TestWithParam<AppPathCase> {};

TEST_P(FindApplicationPathTest, TakesTheNearestBundle) {
  EXPECT_EQ(find_application_path(GetParam().executable), GetParam().application);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindApplicationPathTest,
    ::testing::Values(
        AppPathCase{"/Applications/Orbilane.app/Contents/MacOS/orbilane",
                    "/Applications/Orbilane.app"},
        AppPathCase{"/Users/a/Apps/Orbilane 2.app/Contents/MacOS/orbilane",
                    "/Users/a/Apps/Orbilane 2.app"},
        // The nearest one wins; the executable itself is looked at first.
        AppPathCase{"/A/Outer.app/Contents/Helpers/Inner.app/Contents/MacOS/x",
                    "/A/Outer.app/Contents/Helpers/Inner.app"},
        AppPathCase{"/opt/tools/run.app", "/opt/tools/run.app"},
        AppPathCase{"build/Orbilane.app/Contents/MacOS/orbilane", "build/Orbilane.app"},
        AppPathCase{"/A/my.tool.app/Contents/MacOS/x", "/A/my.tool.app"},
        AppPathCase{"/A/./Orbilane.app/./Contents/MacOS/x", "/A/Orbilane.app"},
        // Malformed UTF-8 in a name is replaced.
        AppPathCase{"/A/\xFF\xFE.app/Contents/MacOS/x", "/A/\xEF\xBF\xBD\xEF\xBF\xBD.app"},
        // No bundle: the default.
        AppPathCase{"/usr/local/bin/orbilane", "/Applications/Orbilane.app"},
        AppPathCase{std::nullopt, "/Applications/Orbilane.app"},
        AppPathCase{"/A/Orbilane.APP/Contents/MacOS/orbilane", "/Applications/Orbilane.app"},
        AppPathCase{"/A/Orbilane.App/Contents/MacOS/orbilane", "/Applications/Orbilane.app"},
        AppPathCase{"/A/.app/Contents/MacOS/orbilane", "/Applications/Orbilane.app"},
        AppPathCase{"/A/Orbilane.apps/x", "/Applications/Orbilane.app"},
        AppPathCase{"/A/Orbilane.app.old/x", "/Applications/Orbilane.app"},
        AppPathCase{"/A/app/x", "/Applications/Orbilane.app"},
        AppPathCase{"/A/Orbilane.app/../x", "/A/Orbilane.app"},
        AppPathCase{"/A/../x", "/Applications/Orbilane.app"},
        AppPathCase{"/", "/Applications/Orbilane.app"}));

UpdateInfo release(std::string macos_url = "https://orbilane.app/downloads/O.dmg") {
  return {"1.0.3", "", "", std::move(macos_url), "", ""};
}

// install_update on the disk-image route, with every process recorded.
class InstallUpdateTest : public ::testing::Test {
 protected:
  InstallUpdateTest() {
    programs_.waiting_answers.insert_or_assign("/usr/bin/curl", 0);
    programs_.detached_answers.insert_or_assign("/bin/sh", Result<void>());
    state_.set({UpdateState::Available{release()}});
  }

  void install(const UpdateInfo& info = release()) {
    install_update(
        info, state_, [this] { seen_.push_back(state_.get()); }, platform_);
  }

  FakeProgramRunner programs_;
  FakeUrlOpener opener_;
  FakeCodeSigning code_signing_;
  std::vector<int> exits_;
  InstallerPlatform platform_{UpdateInstallRoute::replace_bundle,
                              programs_,
                              opener_,
                              code_signing_,
                              "/var/folders/T",
                              "/Applications/Orbilane.app/Contents/MacOS/orbilane",
                              [this](int status) { exits_.push_back(status); }};
  SharedUpdateState state_;
  std::vector<UpdateState> seen_;
};

const UpdateState DOWNLOADING{UpdateState::Downloading{"1.0.3"}};
const UpdateState INSTALLING{UpdateState::Installing{"1.0.3"}};
const UpdateState DOWNLOAD_FAILED{UpdateState::Failed{"Failed to download macOS DMG update"}};

TEST_F(InstallUpdateTest, DownloadsStartsTheScriptAndEndsTheProcess) {
  install();
  const auto script =
      installer_script("/tmp/orbilane_update_mnt", "/var/folders/T/Orbilane-update.dmg",
                       "/Applications/Orbilane.app", code_signing_);
  EXPECT_THAT(programs_.calls, ElementsAre(Call{Kind::waiting,
                                                {"/usr/bin/curl", "-fL", "--proto", "=https",
                                                 "--proto-redir", "=https", "--max-time", "180",
                                                 "-o", "/var/folders/T/Orbilane-update.dmg",
                                                 "https://orbilane.app/downloads/O.dmg"}},
                                           Call{Kind::detached, {"/bin/sh", "-c", script}}));
  EXPECT_THAT(seen_, ElementsAre(DOWNLOADING, INSTALLING));
  EXPECT_THAT(exits_, ElementsAre(0));
}

TEST_F(InstallUpdateTest, RefusesAnAddressThatIsNotHttpsBeforeRunningAnything) {
  for (const std::string url : {"http://orbilane.app/O.dmg", "HTTPS://orbilane.app/O.dmg",
                                "file:///etc/passwd", "-o/etc/passwd", "", " https://x/O.dmg"}) {
    seen_.clear();
    install(release(url));
    EXPECT_THAT(programs_.calls, IsEmpty()) << url;
    EXPECT_THAT(seen_, ElementsAre(DOWNLOADING, DOWNLOAD_FAILED)) << url;
  }
  EXPECT_THAT(exits_, IsEmpty());
}

TEST_F(InstallUpdateTest, FailsWhenTheDownloadFails) {
  // An HTTP error (22), the 180-second limit (28), a signal, no curl at all.
  for (const Result<int>& answer :
       {Result<int>(22), Result<int>(28), Result<int>(-1),
        Result<int>(Failure{"No such file or directory", FailureKind::missing})}) {
    seen_.clear();
    programs_.waiting_answers.insert_or_assign("/usr/bin/curl", answer);
    install();
    EXPECT_THAT(seen_, ElementsAre(DOWNLOADING, DOWNLOAD_FAILED));
  }
  EXPECT_THAT(exits_, IsEmpty());
}

TEST_F(InstallUpdateTest, FailsWhenTheScriptCannotStart) {
  programs_.detached_answers.insert_or_assign("/bin/sh",
                                              Failure{"Resource temporarily unavailable"});
  install();
  EXPECT_THAT(seen_, ElementsAre(DOWNLOADING, INSTALLING,
                                 UpdateState{UpdateState::Failed{
                                     "Failed to launch macOS update installer script"}}));
  EXPECT_THAT(exits_, IsEmpty());
}

TEST_F(InstallUpdateTest, IgnoresASecondRequestWhileOneRuns) {
  for (const UpdateState& busy : {DOWNLOADING, INSTALLING}) {
    state_.set(busy);
    install();
    EXPECT_EQ(state_.get(), busy);
  }
  EXPECT_THAT(programs_.calls, IsEmpty());
  EXPECT_THAT(seen_, IsEmpty());
}

TEST_F(InstallUpdateTest, StartsFromAnyOtherState) {
  for (const UpdateState& before :
       {UpdateState{}, UpdateState{UpdateState::Checking{}},
        UpdateState{UpdateState::UpToDate{"1.0.2"}}, UpdateState{UpdateState::Failed{"x"}}}) {
    state_.set(before);
    seen_.clear();
    install();
    EXPECT_THAT(seen_, ElementsAre(DOWNLOADING, INSTALLING));
  }
}

// On Linux the page is opened and the application keeps running.
TEST_F(InstallUpdateTest, TheDownloadPageRouteOpensThePageAndKeepsTheState) {
  platform_.route = UpdateInstallRoute::open_download_page;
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
