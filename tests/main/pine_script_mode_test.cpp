#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "astronomy/sun_times.h"
#include "export/pine_script_export.h"
#include "print_mode_run.h"

namespace orbilane {
namespace {

using testing::polar_settings;
using testing::run_print_mode;

struct PineCase {
  const char* name;
  std::optional<CivilDate> date;
  UtcDateTime now;
  CivilDate built;
};

TEST(PineScriptMode, IndicatorOfTheOperandOrOfThePresentVedicDate) {
  const PineCase cases[] = {
      {"operand", CivilDate{2026, 3, 5}, utc_at({2026, 7, 1}, 12, 0, 0), {2026, 3, 5}},
      // 05:00 EST on the 6th is before that day's sunrise.
      {"no operand", std::nullopt, utc_at({2026, 3, 6}, 10, 0, 0), {2026, 3, 5}},
  };
  for (const PineCase& c : cases) {
    const auto run = run_print_mode(AppSettings{}, c.now, [&](const PrintContext& context) {
      return pine_script_mode(context, c.date);
    });
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.err, "") << c.name;
    // 27 head lines, 24 major and 120 minor lines, 4 tail lines, and the
    // empty line left by the mode's own line feed.
    EXPECT_EQ(run.out_line_feeds(), 176u) << c.name;
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "\n\n") << c.name;
    const auto lines = run.out_lines();
    ASSERT_GT(lines.size(), 27u) << c.name;
    EXPECT_NE(lines[1].find("(New York, NY 2026-03-05)"), std::string::npos) << c.name;
    // The calibrated schedule: the first Hora starts 118 s before sunrise.
    const auto sun = std::get<SunTimes>(
        sun_times(c.built, SunriseDefinition::upper_limb_refraction, 40.7128, -74.006, 0.0));
    EXPECT_EQ(lines[27], "drawTransition(" +
                             std::to_string(epoch_millis(add_seconds(sun.sunrise, -118))) +
                             ", \"Jupiter\", \"Jupiter\", true)")
        << c.name;
  }
}

TEST(PineScriptMode, PolarDayGoesToStandardErrorWithStatusOne) {
  const auto run =
      run_print_mode(polar_settings(), utc_at({2026, 7, 1}, 12, 0, 0), [](const PrintContext& c) {
        return pine_script_mode(c, CivilDate{2024, 6, 21});
      });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "No sunset on 2024-06-21 at this latitude (polar midnight sun).\n");
}

}  // namespace
}  // namespace orbilane
