// The log file as the rest of the program meets it through platform/log.h.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/program_runner.h"
#include "support/cli_runner.h"
#include "support/stub_programs.h"

#include "support/text_lines.h"

namespace orbilane {
namespace {

using testing::read_text_file;
using testing::ScopedEnv;
using testing::TempDir;

using testing::lines_of;

long utc_seconds_of_day() {
  return static_cast<long>(std::time(nullptr) % 86400);
}

// Restores "no sink" however the test ends; the file sink must not outlive
// its temporary folder.
struct LogFileSession {
  explicit LogFileSession(const std::filesystem::path& dir) : on(start_logging(dir)) {}
  ~LogFileSession() { set_log_sink(nullptr); }
  bool on;
};

// Far from UTC, so a local time of day could not pass for the UTC one.
struct FarFromUtc {
  FarFromUtc() { ::tzset(); }
  ~FarFromUtc() {
    zone.reset();
    ::tzset();
  }
  std::optional<ScopedEnv> zone{std::in_place, "TZ", "Asia/Kolkata"};
};

TEST(LogFile, KeepsInfoAndAboveAsOneUtcLineEachWhateverTheTarget) {
  FarFromUtc far;
  TempDir dir;
  const long before = utc_seconds_of_day();
  {
    LogFileSession session(dir.path());
    ASSERT_TRUE(session.on);
    for (const LogLevel level :
         {LogLevel::trace, LogLevel::debug, LogLevel::info, LogLevel::warn, LogLevel::error}) {
      log_record(level, PROGRAM_LOG_TARGET, "level " + std::string(log_level_name(level)));
    }
    log_info(UPDATER_LOG_TARGET, "from the updater {} 100%");
  }
  const long after = utc_seconds_of_day();
  const auto lines = lines_of(read_text_file(dir.path() / "orbilane.log"));
  const std::vector<std::string> expected{"[INFO] level INFO", "[WARN] level WARN",
                                          "[ERROR] level ERROR", "[INFO] from the updater {} 100%"};
  ASSERT_EQ(lines.size(), expected.size());
  const std::regex shape(R"((\d\d):(\d\d):(\d\d) (.*))");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, shape)) << lines[i];
    EXPECT_EQ(m[4].str(), expected[i]);
    const long written = std::stol(m[1]) * 3600 + std::stol(m[2]) * 60 + std::stol(m[3]);
    if (before <= after) {  // not across midnight
      EXPECT_GE(written, before) << lines[i];
      EXPECT_LE(written, after) << lines[i];
    }
  }
}

// The log holds the user's places and times: no other user reads it, and no
// program we start (clipboard, players, curl, the browser) holds it open.
TEST(LogFile, IsPrivateAndNotInheritedByChildren) {
  TempDir dir;
  LogFileSession session(dir.path());
  ASSERT_TRUE(session.on);
  log_info(PROGRAM_LOG_TARGET, "a record");
  EXPECT_EQ(std::filesystem::status(dir.path() / "orbilane.log").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const auto listed = system_program_runner().run_capturing(
      {"sh", "-c", "for f in /proc/$$/fd/*; do readlink \"$f\"; done"});
  ASSERT_TRUE(listed);
  const std::string& open_files = listed->standard_output;
  EXPECT_EQ(open_files.find("orbilane.log"), std::string::npos) << open_files;
}

TEST(LogFile, AMissingFolderLeavesLoggingOffAndCreatesNothing) {
  TempDir dir;
  const auto missing = dir.path() / "not-yet";
  LogFileSession session(missing);
  EXPECT_FALSE(session.on);
  log_error(PROGRAM_LOG_TARGET, "goes nowhere");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace orbilane
