#include <gtest/gtest.h>

#include "astronomy/test_printers.h"
#include "print_mode_run.h"
#include "support/cli_runner.h"

namespace orbilane {
namespace {

using testing::polar_settings;
using testing::run_print_mode;

testing::ModeRun print_now(const AppSettings& settings, UtcDateTime now) {
  return run_print_mode(settings, now, [](const PrintContext& c) { return print_now_mode(c); });
}

const UtcDateTime BEFORE_SUNRISE = utc_at({2026, 3, 5}, 10, 0, 0);  // 05:00 EST

// Worked out by hand: 05:00 EST on Thursday comes before Thursday's sunrise
// (06:23:52 EST), so it is still the Vedic Wednesday. Wednesday's lord Mercury
// opens the Chaldean sequence, so the 23rd Hora, from 04:18 to 05:21, is the
// Moon's; its Sub-Horas run through the weekday order from the Moon.
TEST(PrintNowMode, PrintsTheFullListOfTheCurrentHora) {
  const auto run = print_now(AppSettings{}, BEFORE_SUNRISE);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "☽-4:18 To 5:21 ->SL: ☽:4:28, ♂:4:39, ☿:4:49, [♃:5:00], ♀:5:10, ♄:5:21\n");
}

TEST(PrintNowMode, ListFormFollowsTheDisplaySettingsWhateverTheStatusItemShows) {
  struct Case {
    DisplayMode mode;
    PlanetLabels labels;
    ClockFormat clock;
    bool highlight;
    const char* expected;
  };
  const Case cases[] = {
      {DisplayMode::compact, PlanetLabels::glyphs, ClockFormat::hour12, true,
       "☽ 4:18–5:21 │ ☽4:28 ♂4:39 ☿4:49 [♃5:00] ♀5:10 ♄5:21\n"},
      {DisplayMode::minimal, PlanetLabels::glyphs, ClockFormat::hour24, true,
       "☽→05:21 · ♃→05:00\n"},
      {DisplayMode::full, PlanetLabels::short_names, ClockFormat::hour24, false,
       "Moo-04:18 To 05:21 ->SL: Moo:04:28, Mar:04:39, Mer:04:49, Jup:05:00, Ven:05:10, "
       "Sat:05:21\n"},
  };
  for (const auto& c : cases) {
    for (const bool all_sub_lords : {false, true}) {
      AppSettings settings;
      settings.display_mode = c.mode;
      settings.planet_labels = c.labels;
      settings.clock_format = c.clock;
      settings.highlight_active_sub_hora = c.highlight;
      settings.display_all_sub_lord_times = all_sub_lords;
      const auto run = print_now(settings, BEFORE_SUNRISE);
      EXPECT_EQ(run.out, c.expected);
      EXPECT_EQ(run.out.find("\uFE0E"), std::string::npos);
    }
  }
}

// The Hora runs from 09:18:18Z for 3767 s and 05:00 EST is 2502 s into it.
// Seven Sub-Horas end floor(k x 3767 / 7) s in: 538, 1076, 1614, 2152, 2690,
// ... so the fifth is active; twelve end at 313, 627, ..., 2197, 2511, so the
// eighth is. Twenty is taken as twelve, and none as one.
TEST(PrintNowMode, SubHoraCountsAreClampedAndOrdersFollowed) {
  struct Case {
    std::uint64_t count;
    SubHoraOrder order;
    const char* expected;
  };
  const char* twelve =
      "☽-4:18 To 5:21 ->SL: ☽:4:23, ♂:4:28, ☿:4:33, ♃:4:39, ♀:4:44, ♄:4:49, ☉:4:54, [☽:5:00], "
      "♂:5:05, ☿:5:10, ♃:5:15, ♀:5:21\n";
  const Case cases[] = {
      {0, SubHoraOrder::weekday, "☽-4:18 To 5:21 ->SL: [☽:5:21]\n"},
      {1, SubHoraOrder::chaldean, "☽-4:18 To 5:21 ->SL: [☽:5:21]\n"},
      {7, SubHoraOrder::chaldean,
       "☽-4:18 To 5:21 ->SL: ☽:4:27, ♄:4:36, ♃:4:45, ♂:4:54, [☉:5:03], ♀:5:12, ☿:5:21\n"},
      {12, SubHoraOrder::weekday, twelve},
      {20, SubHoraOrder::weekday, twelve},
  };
  for (const auto& c : cases) {
    AppSettings settings;
    settings.sub_horas_per_hora = c.count;
    settings.sub_hora_order = c.order;
    EXPECT_EQ(print_now(settings, BEFORE_SUNRISE).out, c.expected) << c.count;
  }
}

TEST(PrintNowMode, EqualHorasCountWholeHoursFromSunrise) {
  AppSettings settings;
  settings.hora_system = HoraSystem::equal60_min;
  // Wednesday's sunrise is 06:25:26 EST; 05:00 the next morning lies in the
  // 23rd Hora, 22 hours after it.
  EXPECT_EQ(print_now(settings, BEFORE_SUNRISE).out,
            "☽-4:25 To 5:25 ->SL: ☽:4:35, ♂:4:45, ☿:4:55, [♃:5:05], ♀:5:15, ♄:5:25\n");
}

TEST(PrintNowMode, PolarLocationReportsOnStandardErrorWithStatusOne) {
  const auto run = print_now(polar_settings(), utc_at({2024, 12, 21}, 12, 0, 0));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "No sunrise on 2024-12-21 at this latitude (polar night).\n");
}

// Far from the zone's meridian the zone's date and the solar day disagree;
// one rebuild for the neighbouring date finds the day that covers the
// instant. Worked out from the sunrise formula (upper limb with refraction).
TEST(PrintNowMode, RebuildsOnceForTheNeighbouringDate) {
  struct Case {
    double longitude;
    const char* zone;
    UtcDateTime now;
    const char* expected;
  };
  const Case cases[] = {
      // Sunrise at +150 is near 20:00 UTC of the day before: Saturday the
      // 22nd rises at 19:58:33 UTC on the 21st, so at 21:00 UTC (still the
      // 21st) its second Hora, Jupiter's, is a minute old.
      {150.0, "Etc/UTC", utc_at({2024, 6, 21}, 21, 0, 0),
       "♃-8:59 To 9:59 ->SL: [♃:9:09], ♀:9:19, ♄:9:29, ☉:9:39, ☽:9:49, ♂:9:59\n"},
      // At -150 with Tokyo's clock every local date starts before its own
      // sunrise, so the date before is taken, and 00:30 local is earlier
      // still: the last Hora of Wednesday the 19th, Saturn's, from 23:58 to
      // 00:58 local.
      {-150.0, "Asia/Tokyo", utc_at({2024, 6, 20}, 15, 30, 0),
       "♄-11:58 To 12:58 ->SL: ♄:12:08, ☉:12:18, ☽:12:28, [♂:12:38], ☿:12:48, ♃:12:58\n"},
  };
  for (const auto& c : cases) {
    AppSettings settings;
    settings.latitude = 0.0;
    settings.longitude = c.longitude;
    settings.timezone = c.zone;
    const auto run = print_now(settings, c.now);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.expected) << c.zone;
  }
}

// The whole program, with its clock pinned by faketime and a hand-written
// settings file.
TEST(PrintNowMode, CommandLineReadsTheSettingsFileAndTheClock) {
  testing::TempDir home;
  testing::write_text_file(testing::config_dir_of(home.path()) / "settings.toml",
                           "timezone = \"Asia/Calcutta\"\n"
                           "latitude = 28.6139\n"
                           "longitude = 77.209\n"
                           "display_mode = \"compact\"\n"
                           "clock_format = \"hour24\"\n");
  const auto run = testing::run_orbilane_at("2026-03-05 10:00:00", {"--print-now"}, home.path());
  EXPECT_EQ(run.status, 0) << run.err;
  // 15:30 IST on a Thursday: the tenth Hora, the Sun's.
  EXPECT_EQ(run.out, "☉ 15:28–16:26 │ [☉15:37] ☽15:47 ♂15:57 ☿16:06 ♃16:16 ♀16:26\n");
}

TEST(PrintNowMode, CommandLinePolarFailure) {
  testing::TempDir home;
  testing::write_text_file(testing::config_dir_of(home.path()) / "settings.toml",
                           "latitude = -89.9\ntimezone = \"Etc/UTC\"\n");
  const auto run = testing::run_orbilane_at("2024-06-21 12:00:00", {"--print-now"}, home.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "No sunrise on 2024-06-21 at this latitude (polar night).\n");
}

}  // namespace
}  // namespace orbilane
