/*
 * Runs the share card mode in process at one fixed instant and checks its status, both output
 * streams and what it leaves in a scratch folder. The written PNG is compared pixel by pixel with
 * a card rendered straight from the same settings and instant, so nothing is checked against a
 * stored picture. The failing runs cover paths that cannot be written and a day without a usable
 * sunrise, and check that no stray file remains.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <variant>

#include <unistd.h>
#include "astronomy/engine_config.h"
#include "export/share_card.h"
#include "hora/hora_day.h"
#include "panchang/panchang_day.h"
#include "print_mode_run.h"
#include "support/png_file.h"

namespace orbilane {
namespace {

namespace fs = std::filesystem;
using testing::run_print_mode;

// 20:00 UTC is 15:00 EST, well after sunrise, so the Vedic date is still March 5.
const UtcDateTime AFTERNOON_IN_NEW_YORK = utc_at({2026, 3, 5}, 20, 0, 0);

class ShareCardMode : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running in parallel out of each other's folder.
    folder_ = fs::temp_directory_path() /
              ("orbilane-share-card-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a killed run may have left a folder of this name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  testing::ModeRun run(const fs::path& path, const AppSettings& settings = {}) {
    return run_print_mode(settings, AFTERNOON_IN_NEW_YORK,
                          [&](const PrintContext& c) { return share_card_mode(c, path.string()); });
  }

  // The iterator's order is unspecified; comparing whole lists works while at most one entry is
  // expected.
  std::vector<fs::path> folder_entries() const {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    return names;
  }

  fs::path folder_;
};

// The card the settings page would copy at the same instant.
PixelBuffer expected_card(const AppSettings& settings) {
  const EngineConfig config = engine_config(settings);
  const CivilDate date = vedic_date_of(AFTERNOON_IN_NEW_YORK, config);
  // Throws std::bad_variant_access when the day holds no HoraDay, so pass only settings whose
  // place has a sunrise on that date.
  const HoraDay day = std::get<HoraDay>(build_hora_day(date, config));
  const PanchangDay panchang = compute_panchang(date, config, ClockFormat::hour12);
  return render_share_card(
      {day, panchang, AFTERNOON_IN_NEW_YORK, settings.location_name, settings.clock_format});
}

TEST_F(ShareCardMode, WritesTheCardOfThePresentInstantAsAPng) {
  const fs::path path = folder_ / "card.png";
  // The unnamed stream closes at the semicolon, so the old text is on disk before the mode runs.
  std::ofstream(path) << "an older file that gets replaced whole";
  const auto result = run(path);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(folder_entries(), std::vector<fs::path>{"card.png"});  // no temporary file left

  const PixelBuffer card = testing::read_png_file(path);
  EXPECT_EQ(card.width, 960u);
  EXPECT_EQ(card.height, 500u);
  EXPECT_TRUE(card.pixels == expected_card(AppSettings{}).pixels);
}

TEST_F(ShareCardMode, AnUnwritablePathFailsWithTheSystemErrorAndLeavesNothing) {
  struct Case {
    fs::path path;
    std::string reason;
  };
  // A directory already bearing the target's name cannot be replaced by a file.
  fs::create_directory(folder_ / "taken.png");
  for (const Case& c : {Case{folder_ / "missing" / "card.png", "No such file or directory"},
                        Case{folder_ / "taken.png", "Is a directory"}}) {
    const auto result = run(c.path);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Failed to write " + c.path.string() + ": " + c.reason + "\n");
  }
  // The directory made above is the sole entry; a leftover temporary file would show up as a
  // second.
  EXPECT_EQ(folder_entries(), std::vector<fs::path>{"taken.png"});
}

TEST_F(ShareCardMode, APolarDayReportsItsMessageAndWritesNoFile) {
  const fs::path path = folder_ / "card.png";
  const auto result = run(path, testing::polar_settings());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("at this latitude"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.back(), '\n');
  EXPECT_TRUE(folder_entries().empty());
}

}  // namespace
}  // namespace orbilane
