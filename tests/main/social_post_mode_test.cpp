#include <gtest/gtest.h>

#include "print_mode_run.h"
#include "support/cli_runner.h"

namespace orbilane {
namespace {

using testing::polar_settings;
using testing::run_print_mode;

struct PostCase {
  const char* name;
  UtcDateTime now;
  const char* date_line;
};

// The Panchang of Thursday 2026-03-05 in New York, from the closed-form
// series: the Tithi current at sunrise is the second of the waning half
// (elongation 192 to 204 degrees), ending at 11:36:56 UTC; the Moon leaves
// Hasta (160 to 173.33 degrees) at 04:01:32 UTC on the 6th. The Swiss
// Ephemeris puts both crossings within three minutes of these.
TEST(SocialPostMode, PostOfTheVedicDateOfNow) {
  const PostCase cases[] = {
      {"afternoon", utc_at({2026, 3, 5}, 20, 0, 0), "Date: 2026-03-05 (Thu)"},
      // 05:00 EST, before sunrise: still the previous Vedic day.
      {"before sunrise", utc_at({2026, 3, 6}, 10, 0, 0), "Date: 2026-03-05 (Thu)"},
  };
  const AppSettings settings;
  for (const PostCase& c : cases) {
    const auto run = run_print_mode(settings, c.now, social_post_mode);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.err, "") << c.name;
    // Seven lines: six joining line feeds and the one the mode adds.
    EXPECT_EQ(run.out_line_feeds(), 7u) << c.name;
    const auto lines = run.out_lines();
    ASSERT_EQ(lines.size(), 7u) << c.name;
    EXPECT_EQ(lines[0], "Vedic Hora & Panchang Update | New York, NY (EST)") << c.name;
    EXPECT_EQ(lines[1], c.date_line) << c.name;
    EXPECT_EQ(lines[4], "Tithi: Dwitiya till 6:36 AM | Star: Hasta till 11:01 PM") << c.name;
    EXPECT_EQ(lines[6], "Live macOS & Windows menu bar ticker: https://orbilane.app") << c.name;
  }
}

TEST(SocialPostMode, PolarDayGoesToStandardErrorWithStatusOne) {
  const auto run =
      run_print_mode(polar_settings(), utc_at({2024, 12, 21}, 17, 0, 0), social_post_mode);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "No sunrise on 2024-12-21 at this latitude (polar night).\n");
}

TEST(SocialPostMode, HandWrittenSettingsThroughTheProcess) {
  testing::TempDir home;
  testing::write_text_file(testing::config_dir_of(home.path()) / "settings.toml",
                           "location_name = \"Kolkata, \\\"WB\\\"\"\n"
                           "latitude = 22.5726\n"
                           "longitude = 88.3639\n"
                           "timezone = \"Asia/Kolkata\"\n"
                           "clock_format = \"hour24\"\n");
  // 11:30 IST.
  const auto run = testing::run_orbilane_at("2026-01-01 06:00:00", {"--social-post"}, home.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "Vedic Hora & Panchang Update | Kolkata, \"WB\" (IST)");
  EXPECT_NE(run.out.find("\nDate: 2026-01-01 (Thu)\n"), std::string::npos);
  EXPECT_NE(run.out.find("\nActive Hora: \u263D Moon (10:45 to 11:39)\n"), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - 2), "p\n");
}

// The morning the clocks go forward in New York: the Vedic day began in EST
// and ends in EDT, so every Hora time names its zone.
TEST(SocialPostMode, DaylightSavingMorningInNewYork) {
  testing::TempDir home;
  const auto run = testing::run_orbilane_at("2026-03-08 10:00:00", {"--social-post"}, home.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\nDate: 2026-03-07 (Sat)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nActive Hora: \u2643 Jupiter (5:13 AM EDT to 6:15 AM EDT)\n"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace orbilane
