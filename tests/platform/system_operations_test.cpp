// The Linux implementations behind the updater's platform interfaces.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/program_layout.h"
#include "platform/temp_dir.h"
#include "platform/this_process.h"
#include "platform/url_opener.h"
#include "support/results.h"
#include "support/stub_programs.h"

namespace orbilane {
namespace {

using testing::SUCCEEDED;

using ::testing::ElementsAre;
using testing::read_records;
using testing::ScopedEnv;
using testing::TempDir;
using testing::write_recording_stub;

TEST(TemporaryDirectoryTest, UsesTmpdirWhenSetAndNotEmpty) {
  {
    ScopedEnv tmpdir("TMPDIR", "/var/tmp/me");
    EXPECT_EQ(temporary_directory(), "/var/tmp/me");
  }
  {
    ScopedEnv tmpdir("TMPDIR", "");
    EXPECT_EQ(temporary_directory(), "/tmp");
  }
  ScopedEnv tmpdir("TMPDIR", std::nullopt);
  EXPECT_EQ(temporary_directory(), "/tmp");
}

TEST(RunningExecutablePathTest, IsThisTestProgram) {
  const std::filesystem::path path = running_executable_path().value();
  EXPECT_TRUE(path.is_absolute());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(path.filename(), "test_platform");
}

TEST(RunningExecutablePathTest, NamesAReinstalledProgramByTheFileNowThere) {
  TempDir dir;
  const auto installed = dir.path() / "orbilane";
  testing::write_text_file(installed, "new build");
  const auto literally_named = dir.path() / "odd (deleted)";
  testing::write_text_file(literally_named, "");
  const std::pair<std::filesystem::path, std::filesystem::path> cases[] = {
      {dir.path() / "orbilane (deleted)", installed},
      // Removed for good: nothing better to name.
      {dir.path() / "gone (deleted)", dir.path() / "gone (deleted)"},
      {literally_named, literally_named},
      {installed, installed},
  };
  for (const auto& [reported, expected] : cases) {
    EXPECT_EQ(path_of_replaced_executable(reported), expected) << reported;
  }
}

// The autostart entry names the program people run: from the window program,
// the launcher that hands over to it, installed or in the build tree.
TEST(ProgramLayoutTest, FindsEachProgramFromTheOther) {
  TempDir dir;
  const auto installed = dir.path() / "prefix/bin/orbilane";
  const auto installed_window = dir.path() / "prefix/libexec/orbilane/orbilane";
  const auto built = dir.path() / "build/orbilane";
  const auto built_window = dir.path() / "build/libexec/orbilane/orbilane";
  const auto stray_window = dir.path() / "elsewhere/libexec/orbilane/orbilane";
  for (const auto& file : {installed, installed_window, built, built_window, stray_window}) {
    std::filesystem::create_directories(file.parent_path());
    testing::write_text_file(file, "");
  }
  EXPECT_EQ(window_program_candidates(installed).front(), installed_window);
  EXPECT_EQ(window_program_candidates(built).back(), built_window);

  const std::pair<std::filesystem::path, std::filesystem::path> cases[] = {
      {installed_window, installed},
      {built_window, built},
      // No launcher beside it: the window program runs on its own.
      {stray_window, stray_window},
      {installed, installed},
  };
  for (const auto& [running, expected] : cases) {
    EXPECT_EQ(program_people_run(running), expected) << running;
  }
}

TEST(UrlOpenerTest, HandsTheAddressToXdgOpen) {
  TempDir dir;
  ScopedEnv path("PATH", dir.path().string());
  const auto log = dir.path() / "log";
  write_recording_stub(dir.path(), "xdg-open", log);
  EXPECT_EQ(system_url_opener().open_url("https://orbilane.app/downloads"), SUCCEEDED);
  for (int i = 0; i < 500 && read_records(log).empty(); ++i) ::usleep(10000);
  EXPECT_THAT(read_records(log),
              ElementsAre(ElementsAre("xdg-open", "https://orbilane.app/downloads")));
}

// With no opener on PATH, a start that was tried would answer "No such file
// or directory" at once; the refusal answers before anything is started.
TEST(UrlOpenerTest, RefusesWhatXdgOpenWouldTakeForAnOption) {
  TempDir dir;
  ScopedEnv path("PATH", dir.path().string());
  EXPECT_EQ(system_url_opener().open_url("--manual"), Failure{"not a web address: --manual"});
  EXPECT_EQ(system_url_opener().open_url(""), Failure{"not a web address: "});
}

TEST(UrlOpenerTest, ReportsAMissingOpener) {
  TempDir dir;
  ScopedEnv path("PATH", dir.path().string());
  EXPECT_EQ(system_url_opener().open_url("https://orbilane.app/downloads"),
            (Failure{"No such file or directory", FailureKind::missing}));
}

}  // namespace
}  // namespace orbilane
