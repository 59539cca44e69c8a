// Launch at login: the system registration first, the launch entry as the
// fallback, and the Linux autostart entry end to end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/fake/fake_login_items.h"
#include "platform/this_process.h"
#include "support/results.h"
#include "support/stub_programs.h"
#include "updater/launch_at_login.h"

namespace orbilane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::read_text_file;
using testing::ScopedEnv;
using testing::SUCCEEDED;
using testing::TempDir;
using testing::write_text_file;

// Runs set_launch_at_login against a FakeLoginItems and a path lookup that counts its calls, then
// compares the returned result and what the fake recorded. Each test scripts the fake's answers
// and the path or failure that the lookup gives. The last test does without the fixture: it calls
// the overload that takes no fakes and looks for the entry in a temporary configuration directory.
class LaunchAtLoginTest : public ::testing::Test {
 protected:
  // Enabling refuses a path that doesn't exist, so a real file has to stand at executable_.
  LaunchAtLoginTest() { write_text_file(executable_, "#!/bin/sh\n"); }

  ExecutablePathLookup lookup(Result<std::filesystem::path> answer) {
    // The returned function counts through this and so must not outlive the fixture.
    return [this, answer] {
      ++lookups_;
      return answer;
    };
  }
  ExecutablePathLookup lookup(const char* path) { return lookup(std::filesystem::path(path)); }
  ExecutablePathLookup lookup_fails(const char* error) { return lookup(Failure{error}); }

  // Has to stay above executable_, which is initialised from its path.
  TempDir dir_;
  const std::filesystem::path executable_ = dir_.path() / "orbilane";
  FakeLoginItems items_;
  int lookups_ = 0;
};

TEST_F(LaunchAtLoginTest, TheSystemRegistrationIsEnoughWhenItWorks) {
  items_.system_answer = SUCCEEDED;
  for (const bool enable : {true, false}) {
    EXPECT_EQ(set_launch_at_login(enable, items_, lookup(executable_)), SUCCEEDED);
  }
  EXPECT_THAT(items_.system_calls, ElementsAre(true, false));
  EXPECT_THAT(items_.written, IsEmpty());
  EXPECT_THAT(items_.removed, IsEmpty());
  // Once the registration succeeds, the executable's path is not even looked up, whether enabling
  // or disabling.
  EXPECT_EQ(lookups_, 0);
}

TEST_F(LaunchAtLoginTest, FallsBackToTheLaunchEntry) {
  EXPECT_EQ(set_launch_at_login(true, items_, lookup(executable_)), SUCCEEDED);
  ASSERT_EQ(items_.written.size(), 1u);
  EXPECT_EQ(items_.written[0].name, "Orbilane");
  EXPECT_EQ(items_.written[0].executable, executable_);

  EXPECT_EQ(set_launch_at_login(false, items_, lookup(executable_)), SUCCEEDED);
  EXPECT_THAT(items_.removed, ElementsAre("Orbilane"));
}

// The registration's own error never reaches the caller: the result carries the error of the
// write, the removal or the lookup.
TEST_F(LaunchAtLoginTest, ReportsTheFallbacksOwnFailure) {
  items_.system_answer = Failure{"SMAppService registration returned false"};
  items_.write_answer = Failure{"Read-only file system"};
  items_.remove_answer = Failure{"Permission denied"};
  EXPECT_EQ(set_launch_at_login(true, items_, lookup(executable_)),
            Failure{"Read-only file system"});
  EXPECT_EQ(set_launch_at_login(false, items_, lookup(executable_)), Failure{"Permission denied"});
  EXPECT_EQ(set_launch_at_login(true, items_, lookup_fails("No such file or directory")),
            Failure{"No such file or directory"});
  // The removal goes by name, yet disabling looks the path up as well, and a failed lookup is
  // reported ahead of the scripted "Permission denied".
  EXPECT_EQ(set_launch_at_login(false, items_, lookup_fails("No such file or directory")),
            Failure{"No such file or directory"});
}

TEST_F(LaunchAtLoginTest, EnablingNeedsAnExistingAbsoluteExecutable) {
  // Taken from the current directory, this path still leads to the existing file, so the refusal
  // can come from the absolute-path check alone.
  const auto relative = std::filesystem::relative(executable_);
  ASSERT_TRUE(relative.is_relative());
  EXPECT_EQ(set_launch_at_login(true, items_, lookup(relative)),
            Failure{"app path is not absolute: " + relative.string()});
  EXPECT_EQ(set_launch_at_login(true, items_, lookup("/no/such/orbilane")),
            (Failure{"app path doesn't exist: /no/such/orbilane", FailureKind::missing}));
  // This path is both relative and missing. The answer names the missing file, so existence is
  // checked before absoluteness.
  EXPECT_EQ(set_launch_at_login(true, items_, lookup("no/such/orbilane")),
            (Failure{"app path doesn't exist: no/such/orbilane", FailureKind::missing}));
  EXPECT_THAT(items_.written, IsEmpty());
  // Disabling does not care where the executable is.
  EXPECT_EQ(set_launch_at_login(false, items_, lookup("/no/such/orbilane")), SUCCEEDED);
}

// The running system (Linux): an autostart entry for this very executable.
TEST(LaunchAtLoginOnLinux, WritesAndRemovesTheAutostartEntry) {
  TempDir config;
  // Makes the entry land in the temporary directory instead of the user's own autostart folder.
  ScopedEnv xdg("XDG_CONFIG_HOME", config.path().string());
  const auto entry = config.path() / "autostart" / "orbilane.desktop";
  const std::filesystem::path executable = running_executable_path().value();

  EXPECT_EQ(set_launch_at_login(true), SUCCEEDED);
  // The newlines on both sides pin Exec to a whole line that holds the bare path, with no quotes
  // or arguments.
  EXPECT_THAT(read_text_file(entry), ::testing::HasSubstr("\nExec=" + executable.string() + "\n"));
  EXPECT_EQ(set_launch_at_login(false), SUCCEEDED);
  EXPECT_FALSE(std::filesystem::exists(entry));
  // Removing an entry that is already gone counts as success.
  EXPECT_EQ(set_launch_at_login(false), SUCCEEDED);
}

}  // namespace
}  // namespace orbilane
