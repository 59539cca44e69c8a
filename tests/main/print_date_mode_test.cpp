#include <gtest/gtest.h>

#include <variant>

#include "astronomy/sun_times.h"
#include "hora/clock_text.h"
#include "print_mode_run.h"
#include "support/cli_runner.h"

namespace orbilane {
namespace {

using testing::polar_settings;
using testing::run_print_mode;

const UtcDateTime PRINTED_AT = utc_at({2026, 3, 5}, 15, 0, 0);

TEST(PrintDateMode, PrintsTheUncalibratedScheduleAndAnEmptyLine) {
  const AppSettings settings;
  const auto run = run_print_mode(settings, PRINTED_AT, [](const PrintContext& c) {
    return print_date_mode(c, CivilDate{2026, 3, 5});
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const auto lines = run.out_lines();
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[0], "Hora Schedule - 2026-03-05 (Thu) - New York, NY (EST)");
  // The day text ends with a line feed and the mode adds one more.
  EXPECT_EQ(run.out.substr(run.out.size() - 2), "\n\n");
  EXPECT_EQ(run.out_line_feeds(), 29u);
  // No calibration: the schedule starts at the computed sunrise.
  const auto sun = std::get<SunTimes>(
      sun_times({2026, 3, 5}, SunriseDefinition::upper_limb_refraction, 40.7128, -74.006, 0.0));
  const ZoneId zone = ZoneId::from_name("America/New_York");
  EXPECT_EQ(lines[1].substr(0, lines[1].find(" |")),
            "Sunrise: " + format_clock_time(sun.sunrise, zone, false, false));
}

TEST(PrintDateMode, PolarNightGoesToStandardErrorWithStatusOne) {
  const auto run = run_print_mode(polar_settings(), PRINTED_AT, [](const PrintContext& c) {
    return print_date_mode(c, CivilDate{2024, 12, 21});
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "No sunrise on 2024-12-21 at this latitude (polar night).\n");
}

// Through the real process: settings from the file, the exit status, and
// nothing on standard output.
TEST(PrintDateMode, PolarNightFromTheSettingsFileEndsTheProcessWithStatusOne) {
  testing::TempDir home;
  testing::write_text_file(testing::config_dir_of(home.path()) / "settings.toml",
                           "latitude = 89.9\n");
  const auto run = testing::run_orbilane({"--print-date", "2024-12-21"}, home.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "No sunrise on 2024-12-21 at this latitude (polar night).\n");
}

}  // namespace
}  // namespace orbilane
