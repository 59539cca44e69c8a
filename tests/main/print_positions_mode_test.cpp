// "--print-positions [DATE]": the position table as tab-separated text.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"
#include "main/print_modes.h"
#include "support/cli_runner.h"

#include "support/text_lines.h"

namespace orbilane {
namespace {

using testing::config_dir_of;
using testing::run_orbilane_at;
using testing::TempDir;
using testing::write_text_file;

struct ModeOutput {
  int status;
  std::string out;
  std::string err;
};

// Without a date the mode receives std::nullopt and picks the present Vedic date by itself. The
// streams live in this function, so their text is copied into the result before they go.
ModeOutput run_mode(const AppSettings& settings, UtcDateTime now,
                    std::optional<CivilDate> date = std::nullopt) {
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      print_positions_mode(PrintContext{settings, to_time_point(now), out, err}, date);
  return {status, out.str(), err.str()};
}

using testing::lines_of;

// This zone is five and a half hours ahead of UTC, so a mix-up between UTC and local time shows in
// the minutes as well as the hours of the header.
AppSettings kolkata_24h() {
  AppSettings settings;
  settings.latitude = 28.6139;
  settings.longitude = 77.209;
  settings.timezone = "Asia/Kolkata";
  settings.clock_format = ClockFormat::hour24;
  return settings;
}

// Mercury was retrograde on 2024-04-10 (until 04-25). Every longitude here
// agrees with PyEphem (VSOP87, same ayanamsa) within 4 arc-minutes.
TEST(PrintPositionsMode, PrintsTheHeaderAndOneTabSeparatedLinePerRow) {
  // 16:00 UTC is noon in New York, where summer time is already in force on this date. Rahu and
  // Ketu lie opposite each other, so their rows below share 21°21' in signs that are six apart.
  const ModeOutput result = run_mode(AppSettings{}, utc_at(CivilDate{2024, 4, 10}, 16, 0, 0));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "Graha Positions (Lahiri Sidereal) | 04(Apr)/10/2024 12:00 PM | Ayanamsa: 24.19°\n"
            "As\tAscendant\tMithuna\t29°4'\tPunarvasu (Pada 3)\tLagna\n"
            "Su\tSun\tMeena\t27°4'\tRevati (Pada 4)\tDirect\n"
            "Mo\tMoon\tMesha\t23°16'\tBharani (Pada 3)\tDirect\n"
            "Ma\tMars\tKumbha\t20°21'\tPurva Bhadrapada (Pada 1)\tDirect\n"
            "Me℞\tMercury\tMeena\t29°18'\tRevati (Pada 4)\t℞ Retrograde\n"
            "Jp\tJupiter\tMesha\t25°14'\tBharani (Pada 4)\tDirect\n"
            "Ve\tVenus\tMeena\t12°36'\tUttara Bhadrapada (Pada 3)\tDirect\n"
            "Sa\tSaturn\tKumbha\t20°30'\tPurva Bhadrapada (Pada 1)\tDirect\n"
            "Ra\tRahu\tMeena\t21°21'\tRevati (Pada 2)\t℞ Mean Node\n"
            "Ke\tKetu\tKanya\t21°21'\tHasta (Pada 4)\t℞ Mean Node\n");
}

// 12:00 UTC is 17:30 in Kolkata, as the header shows. The eleven lines are the header, the
// Ascendant and nine Grahas.
TEST(PrintPositionsMode, AyanamsaAtJ2000IsPrintedWithTwoDecimals) {
  const ModeOutput result = run_mode(kolkata_24h(), utc_at(CivilDate{2000, 1, 1}, 12, 0, 0));
  const std::vector<std::string> lines = lines_of(result.out);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0],
            "Graha Positions (Lahiri Sidereal) | 01(Jan)/01/2000 17:30 | Ayanamsa: 23.85°");
}

// The clock time is carried over, not the UTC instant. 15:30 UTC is 10:30 in March but would be
// 11:30 in July under summer time, and the header for July still has to say 10:30 AM.
TEST(PrintPositionsMode, ADateShowsThePresentClockTimeOnThatDate) {
  const UtcDateTime now = utc_at(CivilDate{2026, 3, 5}, 15, 30, 20);  // 10:30 EST
  const ModeOutput other = run_mode(AppSettings{}, now, CivilDate{2026, 7, 1});
  EXPECT_EQ(other.status, 0);
  EXPECT_EQ(lines_of(other.out)[0],
            "Graha Positions (Lahiri Sidereal) | 07(Jul)/01/2026 10:30 AM | Ayanamsa: 24.22°");
  // The present Vedic date given explicitly is the same as no date at all.
  EXPECT_EQ(run_mode(AppSettings{}, now, CivilDate{2026, 3, 5}).out,
            run_mode(AppSettings{}, now).out);
}

// The whole process, with the settings file as a user leaves it.
TEST(PrintPositionsMode, RunsFromTheDefaultAndAHandWrittenSettingsFile) {
  // This folder holds no settings file when the process starts, so the run has to work from the
  // defaults: New York and a 12-hour clock.
  TempDir home;
  const auto defaults = run_orbilane_at("2026-03-05 15:30:20", {"--print-positions"}, home.path());
  EXPECT_EQ(defaults.status, 0);
  EXPECT_EQ(defaults.err, "");
  // The process output has to be known to hold lines before the first one is indexed.
  ASSERT_EQ(lines_of(defaults.out).size(), 11u);
  EXPECT_EQ(lines_of(defaults.out)[0],
            "Graha Positions (Lahiri Sidereal) | 03(Mar)/05/2026 10:30 AM | Ayanamsa: 24.22°");

  // A second folder keeps this run apart from anything the first one may have left in its own.
  TempDir other_home;
  write_text_file(config_dir_of(other_home.path()) / "settings.toml",
                  "latitude = 28.6139\n"
                  "longitude = 77.209\n"
                  "timezone = \"Asia/Kolkata\"\n"
                  "clock_format = \"hour24\"\n");
  // The pinned clock reads 15:30:20 UTC, which is 21:00:20 in Kolkata. The operand changes the
  // date alone, so the header shows 21:00 on 15 December, in the 24-hour form that the file asks
  // for.
  const auto kolkata = run_orbilane_at("2026-03-05 15:30:20", {"--print-positions", "2026-12-15"},
                                       other_home.path());
  EXPECT_EQ(kolkata.status, 0);
  ASSERT_EQ(lines_of(kolkata.out).size(), 11u);
  EXPECT_EQ(lines_of(kolkata.out)[0],
            "Graha Positions (Lahiri Sidereal) | 12(Dec)/15/2026 21:00 | Ayanamsa: 24.23°");
}

}  // namespace
}  // namespace orbilane
