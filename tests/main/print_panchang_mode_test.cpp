/*
 * Checks the text that print_panchang_mode writes for one day, run in-process with given settings
 * and a fixed present instant. One test rebuilds the whole block from compute_panchang for the
 * same date and compares it in full, which pins labels, order and line ends. The other takes a
 * table of inputs at the edges, namely a polar day, a latitude out of range and no date, and looks
 * at the status, the error text, the line count and the first line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "astronomy/time_zone.h"
#include "panchang/panchang_day.h"
#include "print_mode_run.h"

namespace orbilane {
namespace {

using testing::run_print_mode;

TEST(PrintPanchangMode, SixteenLinesInTheBlockOrder) {
  const auto run =
      run_print_mode(AppSettings{}, utc_at({2026, 3, 5}, 20, 0, 0), [](const PrintContext& c) {
        return print_panchang_mode(c, CivilDate{2026, 3, 5});
      });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out_line_feeds(), 16u);
  EXPECT_EQ(run.out.back(), '\n');
  // The date and clock format must match the run above, whose default settings print 12-hour
  // times. Only the Thithi, Yoga and Star names are spelled out below; the other values come from
  // the engine, so a change in its times does not break this comparison.
  const PanchangDay p = compute_panchang({2026, 3, 5}, EngineConfig{}, ClockFormat::hour12);
  const std::string expected =
      "Sunrise: " + p.sunrise + " to: " + p.sunset + "\n" + "Thithi: Dwitiya (\u263D) till " +
      p.tithi_end + "\n" + "Yoga: Ganda till " + p.yoga_end + "\n" +
      "Karana: " + std::string(p.karana) + " till " + p.karana_end + "\n" +
      "Rahu Kalam: " + p.rahu_kalam + "\n" + "Dur Muhurtam: " + p.dur_muhurtam + "\n" +
      "Karana 2: " + std::string(p.karana2) + " till " + p.karana2_end + "\n" +
      "Varjyam: " + p.varjyam + "\n" + "Moonrise: " + p.moonrise + " to: " + p.moonset + "\n" +
      "Star: Hasta (\u263D) till " + p.nakshatra_end + "\n" +
      "Sunsign: " + std::string(p.sun_sign) + "\n" + "Moonsign: " + std::string(p.moon_sign) +
      "\n" + "Yamaganda: " + p.yamaganda + "\n" + "Gulikai Kalam: " + p.gulikai_kalam + "\n" +
      "Abhijit: " + p.abhijit + "\n" + "Brahma Muhurth: " + p.brahma_muhurta + "\n";
  EXPECT_EQ(run.out, expected);
}

struct PanchangCase {
  const char* name;
  AppSettings settings;
  std::optional<CivilDate> date;
  UtcDateTime now;
  const char* first_line;
};

AppSettings with(double latitude, ClockFormat clock) {
  AppSettings settings;
  settings.latitude = latitude;
  settings.clock_format = clock;
  return settings;
}

// In the polar day 06:00 UTC is 02:00 EDT, and 115 s earlier is 01:58:05, printed as 1:58 AM;
// 18:00 UTC is 14:00 EDT, and 130 s later is 14:02:10, printed as 2:02 PM.
TEST(PrintPanchangMode, PolarDatesClampedLatitudesAndTheDefaultDate) {
  const PanchangCase cases[] = {
      // No sunrise: 06:00 and 18:00 UTC stand in (01:58 and 14:02 EDT after
      // the 115 s and 130 s moves), and the mode still succeeds.
      {"polar day", with(89.9, ClockFormat::hour12), CivilDate{2024, 6, 21},
       utc_at({2024, 6, 21}, 12, 0, 0), "Sunrise: 1:58 AM to: 2:02 PM"},
      // Latitude 95 is clamped to 89.9 before the Panchang sees it.
      {"clamped latitude", with(95.0, ClockFormat::hour24), CivilDate{2024, 6, 21},
       utc_at({2024, 6, 21}, 12, 0, 0), "Sunrise: 01:58 to: 14:02"},
      // Without an operand, 05:00 EST on the 6th belongs to the 5th.
      {"present Vedic date", with(40.7128, ClockFormat::hour24), std::nullopt,
       utc_at({2026, 3, 6}, 10, 0, 0), "Sunrise: 06:21 to: 17:53"},
  };
  for (const PanchangCase& c : cases) {
    const auto run = run_print_mode(c.settings, c.now, [&](const PrintContext& context) {
      return print_panchang_mode(context, c.date);
    });
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.err, "") << c.name;
    EXPECT_EQ(run.out_line_feeds(), 16u) << c.name;
    // Leaves the test before the index below can reach into an empty vector.
    ASSERT_FALSE(run.out_lines().empty()) << c.name;
    EXPECT_EQ(run.out_lines()[0], c.first_line) << c.name;
  }
}

}  // namespace
}  // namespace orbilane
