// The macOS install route: the download, the application path and the start
// of the installer script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_program_runner.h"
#include "support/printable.h"
#include "updater/macos/bundle_swap.h"
#include "updater/macos/fake_code_signing.h"
#include "updater/update_state_printer.h"

namespace orbilane::macos {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Call = FakeProgramRunner::Call;
using Kind = FakeProgramRunner::CallKind;

// Checks how the application path is derived from the executable's path, then drives
// install_by_bundle_swap with fake processes, fake signing and a recorded exit. The fixture starts
// in the Available state, and the callback copies the shared state into seen_ at each change, so a
// test can compare the sequence of states with the commands run and the exit codes. The answers
// scripted for curl and sh decide how far an install gets: a failed download ends it before the
// script, and the exit call comes after the script has started.
struct AppPathCase {
  std::optional<std::filesystem::path> executable;
  std::string application;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter when a
// case fails.
void PrintTo(const AppPathCase& c, std::ostream* os) {
  *os << (c.executable ? testing::quoted(c.executable->string()) : "no executable path");
}

class FindApplicationPathTest : public ::testing::TestWithParam<AppPathCase> {};

TEST_P(FindApplicationPathTest, TakesTheNearestBundle) {
  EXPECT_EQ(find_application_path(GetParam().executable), GetParam().application);
}

// A component counts as a bundle when it ends in ".app", in lower case, with something before the
// dot: ".app", "Orbilane.APP" and "Orbilane.app.old" all lead to the default. Single dots vanish
// from the result, but ".." is not resolved, so "/A/Orbilane.app/../x" still gives
// "/A/Orbilane.app".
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

// The fourth field is the address handed to curl; the version comes back in the Downloading and
// Installing states.
UpdateInfo release(std::string macos_url = "https://orbilane.app/downloads/O.dmg") {
  return {"1.0.3", "", "", std::move(macos_url), "", ""};
}

// The disk-image route, with every process recorded.
class BundleSwapTest : public ::testing::Test {
 protected:
  // With these answers an install runs right through: curl exits with 0 and the detached shell
  // starts. A test makes one step fail by replacing its answer.
  BundleSwapTest() {
    programs_.waiting_answers.insert_or_assign("/usr/bin/curl", 0);
    programs_.detached_answers.insert_or_assign("/bin/sh", Result<void>());
    state_.set({UpdateState::Available{release()}});
  }

  // The callback saves a copy of each state, because the next change overwrites the shared one.
  void install(const UpdateInfo& info = release()) {
    install_by_bundle_swap(
        info, state_, [this] { seen_.push_back(state_.get()); }, platform_);
  }

  FakeProgramRunner programs_;
  FakeCodeSigning code_signing_;
  std::vector<int> exits_;
  // Built from the fakes above, which therefore have to be declared first. The image is downloaded
  // into the third argument's directory, and the application path is derived from the fourth. The
  // exit function only records the status and returns, so a test goes on after it.
  BundleSwapPlatform platform_{programs_, code_signing_, "/var/folders/T",
                               "/Applications/Orbilane.app/Contents/MacOS/orbilane",
                               [this](int status) { exits_.push_back(status); }};
  SharedUpdateState state_;
  std::vector<UpdateState> seen_;
};

const UpdateState DOWNLOADING{UpdateState::Downloading{"1.0.3"}};
const UpdateState INSTALLING{UpdateState::Installing{"1.0.3"}};
// One message covers a refused address and every failure of curl tested here.
const UpdateState DOWNLOAD_FAILED{UpdateState::Failed{"Failed to download macOS DMG update"}};

TEST_F(BundleSwapTest, DownloadsStartsTheScriptAndEndsTheProcess) {
  install();
  // The expected text comes from the same function, so this test pins the arguments given to the
  // script, not its wording; installer_script_test.cpp runs the script itself.
  const auto script =
      installer_script("/tmp/orbilane_update_mnt", "/var/folders/T/Orbilane-update.dmg",
                       "/Applications/Orbilane.app", code_signing_);
  // curl is waited for, and -f turns an HTTP error into a non-zero exit. The two "=https" options
  // hold the first request and any redirect to HTTPS. The shell is detached because the script has
  // to carry on after this process ends.
  EXPECT_THAT(programs_.calls, ElementsAre(Call{Kind::waiting,
                                                {"/usr/bin/curl", "-fL", "--proto", "=https",
                                                 "--proto-redir", "=https", "--max-time", "180",
                                                 "-o", "/var/folders/T/Orbilane-update.dmg",
                                                 "https://orbilane.app/downloads/O.dmg"}},
                                           Call{Kind::detached, {"/bin/sh", "-c", script}}));
  EXPECT_THAT(seen_, ElementsAre(DOWNLOADING, INSTALLING));
  EXPECT_THAT(exits_, ElementsAre(0));
}

TEST_F(BundleSwapTest, RefusesAnAddressThatIsNotHttpsBeforeRunningAnything) {
  // The prefix has to match as written, so upper-case "HTTPS" and a leading space are refused too.
  // Passed on to curl, "-o/etc/passwd" would be read as an option rather than an address.
  for (const std::string url : {"http://orbilane.app/O.dmg", "HTTPS://orbilane.app/O.dmg",
                                "file:///etc/passwd", "-o/etc/passwd", "", " https://x/O.dmg"}) {
    // The shared state is still Failed from the round before, which doesn't block the next
    // install.
    seen_.clear();
    install(release(url));
    EXPECT_THAT(programs_.calls, IsEmpty()) << url;
    EXPECT_THAT(seen_, ElementsAre(DOWNLOADING, DOWNLOAD_FAILED)) << url;
  }
  EXPECT_THAT(exits_, IsEmpty());
}

TEST_F(BundleSwapTest, FailsWhenTheDownloadFails) {
  // An HTTP error (22), the 180-second limit (28), a signal, no curl at all.
  for (const auto& answer :
       {Result<int>(22), Result<int>(28), Result<int>(-1),
        Result<int>(Failure{"No such file or directory", FailureKind::missing})}) {
    seen_.clear();
    programs_.waiting_answers.insert_or_assign("/usr/bin/curl", answer);
    install();
    EXPECT_THAT(seen_, ElementsAre(DOWNLOADING, DOWNLOAD_FAILED));
  }
  EXPECT_THAT(exits_, IsEmpty());
}

TEST_F(BundleSwapTest, FailsWhenTheScriptCannotStart) {
  programs_.detached_answers.insert_or_assign("/bin/sh",
                                              Failure{"Resource temporarily unavailable"});
  install();
  // The download has already succeeded, so Installing is reported before the failure. No exit
  // follows, and the running program stays up.
  EXPECT_THAT(seen_, ElementsAre(DOWNLOADING, INSTALLING,
                                 UpdateState{UpdateState::Failed{
                                     "Failed to launch macOS update installer script"}}));
  EXPECT_THAT(exits_, IsEmpty());
}

TEST_F(BundleSwapTest, IgnoresASecondRequestWhileOneRuns) {
  for (const UpdateState& busy : {DOWNLOADING, INSTALLING}) {
    // A busy state is left untouched and the callback isn't called, so the second request goes by
    // without any report.
    state_.set(busy);
    install();
    EXPECT_EQ(state_.get(), busy);
  }
  EXPECT_THAT(programs_.calls, IsEmpty());
  EXPECT_THAT(seen_, IsEmpty());
}

// A check under way, a finished one or an earlier failure doesn't hold an install back.
TEST_F(BundleSwapTest, StartsFromAnyOtherState) {
  for (const UpdateState& before :
       {UpdateState{}, UpdateState{UpdateState::Checking{}},
        UpdateState{UpdateState::UpToDate{"1.0.2"}}, UpdateState{UpdateState::Failed{"x"}}}) {
    state_.set(before);
    seen_.clear();
    install();
    EXPECT_THAT(seen_, ElementsAre(DOWNLOADING, INSTALLING));
  }
}

}  // namespace
}  // namespace orbilane::macos
