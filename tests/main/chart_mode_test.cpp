/*
 * Checks the chart mode at two levels. The ChartMode tests call chart_mode in process at a fixed
 * instant and compare the written picture, pixel by pixel, with one drawn from the application
 * state. The ChartCommandLine tests run the whole program in a temporary home and look at its
 * status, its messages and what is left on disk, including writes that fail half-way and outputs
 * that are already open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <variant>

#include "app/app_fixture.h"
#include "chart/chart_image.h"
#include "print_mode_run.h"
#include "support/cli_runner.h"
#include "support/png_file.h"

namespace orbilane {
namespace {

namespace fs = std::filesystem;
using testing::run_print_mode;

// 10:00 AM EST on 5 March 2026.
const UtcDateTime NOW = utc_at({2026, 3, 5}, 15, 0, 0);

// The chart the window's "Day Chart" tab shows for `date` at the same
// instant, drawn into an image.
PixelBuffer window_chart(ChartStyle style, CivilDate date) {
  // Starts from the same instant as the mode under test, so a difference in pixels cannot come
  // from the clock.
  testing::AppFixture fixture(NOW);
  AppState state = fixture.make();
  // The date has to be selected first, as the table and the panchang are then both read from the
  // state.
  select_date(state, date);
  const GrahaTable table = graha_table_of(state);
  return render_chart_image(
      {style, table, state.selected_panchang, city_of(state.settings.location_name)},
      default_font_set());
}

// GoogleTest builds a new fixture object for each test, so every test gets its own empty folder.
class ChartMode : public ::testing::Test {
 protected:
  testing::ModeRun run(ChartStyle style, const fs::path& path,
                       std::optional<CivilDate> date = std::nullopt) {
    // Calls the mode inside a print context with default settings at NOW; the result carries the
    // exit status and both captured streams. Without a date, the mode has to choose the day
    // itself.
    return run_print_mode(AppSettings{}, NOW, [&](const PrintContext& c) {
      return chart_mode(c, style, path.string(), date);
    });
  }

  testing::TempDir folder;
};

TEST_F(ChartMode, WritesEveryStyleAsTheWindowDrawsIt) {
  // Collects each picture once. Matching the window is not enough, since both sides could ignore
  // the style and still agree; four distinct pictures rule that out.
  std::set<std::vector<std::uint8_t>> different;
  for (const ChartStyle style :
       {ChartStyle::south, ChartStyle::north, ChartStyle::east, ChartStyle::wheel}) {
    // The path is the same in every round, so from the second style on the mode also has to
    // replace an existing file.
    const fs::path path = folder.path() / "chart.png";
    // Four days after NOW, so a mode that ignored its date argument would draw another day and
    // fail the comparison.
    const auto result = run(style, path, CivilDate{2026, 3, 9});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    const PixelBuffer image = testing::read_png_file(path);
    EXPECT_EQ(image.width, static_cast<std::uint32_t>(DEFAULT_CHART_WIDTH));
    EXPECT_EQ(image.height, static_cast<std::uint32_t>(DEFAULT_CHART_HEIGHT));
    EXPECT_TRUE(image.pixels == window_chart(style, {2026, 3, 9}).pixels)
        << static_cast<int>(style);
    different.insert(image.pixels);
  }
  EXPECT_EQ(different.size(), 4u);
}

TEST_F(ChartMode, WithoutADateDrawsThePresentVedicDay) {
  const fs::path path = folder.path() / "today.png";
  ASSERT_EQ(run(ChartStyle::north, path).status, 0);
  // A Vedic day runs from sunrise to sunrise. At 10:00 AM the sun is up, so it bears the civil
  // date, the 5th; before sunrise it would still be the 4th.
  EXPECT_TRUE(testing::read_png_file(path).pixels ==
              window_chart(ChartStyle::north, {2026, 3, 5}).pixels);
}

TEST_F(ChartMode, ADashWritesThePictureToStandardOutput) {
  const auto result = run(ChartStyle::wheel, "-", CivilDate{2026, 3, 9});
  EXPECT_EQ(result.status, 0);
  // Copied by range, because a PNG contains zero bytes at which a C string would end.
  const std::vector<std::uint8_t> png(result.out.begin(), result.out.end());
  EXPECT_TRUE(testing::decode_png(png).pixels ==
              window_chart(ChartStyle::wheel, {2026, 3, 9}).pixels);
}

TEST_F(ChartMode, AnUnwritablePathFailsWithTheSystemError) {
  // The parent folder does not exist, and the mode is expected to report that and not to create
  // it.
  const fs::path path = folder.path() / "missing" / "chart.png";
  const auto result = run(ChartStyle::east, path);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Failed to write " + path.string() + ": No such file or directory\n");
}

// The whole program: the usage errors, and a write that fails half-way (the
// file size limit stops it) leaves the older file as it was.
TEST(ChartCommandLine, RejectsWhatItCannotUse) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  for (const Case& c :
       {Case{{"--chart"}, "--chart needs a style and a path"},
        Case{{"--chart", "up", "c.png"}, "unknown chart style 'up' (north, south, east or west)"},
        Case{{"--chart", "south"}, "--chart needs a path after the style"},
        // A flag where the path goes is a slip, not a file named "--help".
        Case{{"--chart", "south", "--help"},
             "--chart needs a file path, not the flag '--help' (a file of that name is written "
             "after --: --chart ... -- --help)"}}) {
    // A new home for each case, so no settings or log carry over from the one before.
    testing::TempDir home;
    const auto result = testing::run_orbilane(c.args, home.path());
    EXPECT_EQ(result.status, 1) << c.problem;
    EXPECT_EQ(result.out, "");
    // The whole of standard error is compared, so each mistake gives its own problem line, then
    // the usage line and nothing more.
    EXPECT_EQ(result.err,
              "orbilane: " + c.problem +
                  "\nUsage: orbilane --chart north|south|east|west PATH [YYYY-MM-DD]\n");
  }
}

TEST(ChartCommandLine, AFailedWriteLeavesTheOldFileWhole) {
  testing::TempDir home;
  const fs::path path = home.path() / "chart.png";
  testing::write_text_file(path, "the chart of yesterday");
  // 16 KiB is room for the settings and the log but not for the picture; the
  // signal the limit raises is ignored, so the write fails with EFBIG.
  const std::string command = "trap '' XFSZ; ulimit -f 16; exec " + std::string(ORBILANE_BINARY) +
                              " --chart north " + path.string();
  // A signal ignored by the shell stays ignored across exec, so the trap reaches the program. As
  // exec replaces the shell, the status is the program's own.
  const auto result =
      testing::run_program({"/bin/bash", "-c", command}, {{"HOME", home.path().string()}});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Failed to write " + path.string() + ": File too large\n");
  EXPECT_EQ(testing::read_text_file(path), "the chart of yesterday");
  // Counts the entries directly in the home folder, so a partly written temporary file left beside
  // the chart would make it 3.
  EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), fs::directory_iterator()), 2)
      << "the chart and the configuration folder, no temporary file";
}

// /dev/stdout names the open descriptor: a pipe takes the picture, and a
// file opened for appending keeps what it held.
TEST(ChartCommandLine, DevStdoutWritesIntoTheOpenOutput) {
  testing::TempDir home;
  auto result = testing::run_orbilane({"--chart", "south", "/dev/stdout"}, home.path());
  EXPECT_EQ(result.status, 0) << result.err;
  // The PNG signature is 8 bytes long. Stopping here on shorter output keeps substr from throwing
  // on an empty string.
  ASSERT_GT(result.out.size(), 8u);
  // The signature's first byte is 0x89, so the letters start at index 1.
  EXPECT_EQ(result.out.substr(1, 3), "PNG");

  const fs::path log = home.path() / "appended.log";
  testing::write_text_file(log, "kept\n");
  // After exec, /proc/self is the program itself and descriptor 1 is the log opened by the shell.
  // Truncating that path or renaming a new file over it would lose the first line.
  const std::string command =
      "exec " + std::string(ORBILANE_BINARY) + " --chart north /proc/self/fd/1 >>" + log.string();
  result = testing::run_program({"/bin/bash", "-c", command}, {{"HOME", home.path().string()}});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string written = testing::read_text_file(log);
  EXPECT_EQ(written.substr(0, 5), "kept\n");
  // The kept line takes bytes 0 to 4 and the signature's 0x89 byte 5, so the letters are bytes 6
  // to 8.
  EXPECT_EQ(written.substr(6, 3), "PNG");
}

TEST(ChartCommandLine, HelpNamesTheMode) {
  testing::TempDir home;
  const auto result = testing::run_orbilane({"--help"}, home.path());
  EXPECT_NE(result.out.find("--chart STYLE PATH [YYYY-MM-DD]"), std::string::npos);
}

}  // namespace
}  // namespace orbilane
