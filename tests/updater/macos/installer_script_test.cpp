// The macOS installer script, run for real by /bin/sh with only recording
// stand-ins on PATH.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_runner.h"
#include "support/results.h"
#include "support/stub_programs.h"
#include "updater/macos/bundle_swap.h"
#include "updater/macos/fake_code_signing.h"

namespace orbilane::macos {
namespace {

using testing::read_records;
using testing::ScopedEnv;
using testing::TempDir;
using testing::write_recording_stub;
using Records = std::vector<std::vector<std::string>>;

// Checks how a value becomes a single shell word, then runs the generated installer script through
// /bin/sh with PATH reduced to a directory of stubs. The stubs record their names and arguments in
// one log, so each test compares an exact, ordered list of commands. Those lists are joined from
// shared parts: the steps before verification, the middle steps that differ by test, and the
// clean-up with the restart.
TEST(ShellWordTest, QuotesEveryValueAsOneWord) {
  EXPECT_EQ(shell_word("/Applications/Orbilane.app"), "'/Applications/Orbilane.app'");
  // Nothing can be escaped inside single quotes, so the word is closed, an escaped quote is added
  // and the word is opened again.
  EXPECT_EQ(shell_word("it's"), "'it'\\''s'");
  EXPECT_EQ(shell_word(""), "''");
}

// The script, run by /bin/sh with only recording stand-ins on PATH.
class InstallerScriptTest : public ::testing::Test {
 protected:
  // Values no quoting mistake survives.
  const std::string mount_ = "/tmp/mnt 'x' $HOME";
  const std::string image_ = "/tmp/a b/`touch pwned`;$(id)/Orbilane-update.dmg";
  // With broken quoting the text after the newline would run as a command of its own. It would
  // then reach the rm stub and show up in the log.
  const std::string app_ = "/Apps/It's \"my\" app\n; rm -rf ~ &/Orbilane.app";
  const std::string new_app_ = mount_ + "/Orbilane.app";

  InstallerScriptTest() : path_("PATH", dir_.path().string()) {
    // "touch" and "id" record too, so a command smuggled in through a value
    // would show up in the log.
    for (const char* name : {"sleep", "killall", "cp", "open", "verify_signature", "touch", "id"}) {
      stub(name);
    }
    // Only attach obeys ATTACH_STATUS; detach succeeds in every test. The stubs inherit the
    // variable from the test's environment through the shell.
    stub("hdiutil", "[ \"$1\" = attach ] && exit ${ATTACH_STATUS:-0}; exit 0");
    // Only the recursive removal of the bundle can be made to fail, not the "rm -f" of the image.
    stub("rm", "[ \"$1\" = -rf ] && exit ${REMOVE_STATUS:-0}; exit 0");
  }

  void stub(const std::string& name, const std::string& then = "exit 0") {
    write_recording_stub(dir_.path(), name, log(), then);
  }
  std::filesystem::path log() const { return dir_.path() / "log"; }

  Records run(const CodeSigning& code_signing) {
    const auto script = installer_script(mount_, image_, app_, code_signing);
    const auto status = system_program_runner().run_waiting({"/bin/sh", "-c", script});
    // The script exits with 0 in each of these tests, even when a step fails, so the outcomes
    // differ in the log alone.
    EXPECT_EQ(status, Result<int>(0)) << script;
    return read_records(log());
  }

  Records before_verification() const {
    return {{"sleep", "1"},
            {"killall", "orbilane"},
            {"hdiutil", "detach", mount_, "-force"},
            {"hdiutil", "attach", "-nobrowse", "-readonly", "-mountpoint", mount_, image_}};
  }
  Records with(Records head, const Records& tail) const {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  }
  Records clean_up_and_restart() const {
    return {{"hdiutil", "detach", mount_, "-force"}, {"rm", "-f", image_}, {"open", "-n", app_}};
  }

  // Has to be declared before path_, which takes the stub directory from it.
  TempDir dir_;
  ScopedEnv path_;
  FakeCodeSigning verifier_;
};

TEST_F(InstallerScriptTest, ReplacesAVerifiedBundleAndRestartsIt) {
  // The old bundle is deleted only after the new one has passed verification.
  EXPECT_EQ(run(verifier_), with(with(before_verification(), {{"verify_signature", new_app_, app_},
                                                              {"rm", "-rf", app_},
                                                              {"cp", "-R", new_app_, app_}}),
                                 clean_up_and_restart()));
}

TEST_F(InstallerScriptTest, KeepsTheOldBundleWhenVerificationFails) {
  stub("verify_signature", "exit 1");
  // Neither "rm -rf" nor cp appears, but the image is still cleaned up and the old application
  // started again.
  EXPECT_EQ(run(verifier_),
            with(with(before_verification(), {{"verify_signature", new_app_, app_}}),
                 clean_up_and_restart()));
}

TEST_F(InstallerScriptTest, CopiesNothingWhenTheOldBundleCannotBeRemoved) {
  ScopedEnv remove_fails("REMOVE_STATUS", "1");
  // If the old directory were still there, "cp -R" would put the new bundle inside it instead of
  // replacing it.
  EXPECT_EQ(run(verifier_), with(with(before_verification(),
                                      {{"verify_signature", new_app_, app_}, {"rm", "-rf", app_}}),
                                 clean_up_and_restart()));
}

TEST_F(InstallerScriptTest, StopsWhenTheImageCannotBeMounted) {
  ScopedEnv attach_fails("ATTACH_STATUS", "1");
  // Nothing follows a failed attach: no verification, no clean-up and no restart.
  EXPECT_EQ(run(verifier_), before_verification());
}

// Linux has no verifier: the installed bundle is never replaced.
TEST_F(InstallerScriptTest, TheLinuxSignatureCheckAlwaysRefuses) {
  // The verify_signature stub leaves no record here, because the check comes from
  // system_code_signing() and not from the fake.
  EXPECT_EQ(run(system_code_signing()), with(before_verification(), clean_up_and_restart()));
}

}  // namespace
}  // namespace orbilane::macos
