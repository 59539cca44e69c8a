// The watch modes on a fake clock and a fake alarm: a line at the start and
// at every Sub-Hora boundary (the alarm is armed for exactly those instants,
// never woken in between), again after a clock jump, and a clean end when
// stopped or when the reader of the output goes away.
#include "main/watch_mode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>
#include <vector>

#include "app/app_state.h"
#include "astronomy/engine_config.h"
#include "astronomy/test_printers.h"
#include "export/ticker.h"
#include "main/print_mode_support.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_wall_clock_alarm.h"
#include "print_mode_run.h"

namespace orbilane {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using std::chrono::system_clock;
using testing::polar_settings;
using testing::run_print_mode;

const UtcDateTime WATCH_START = utc_at({2026, 3, 5}, 10, 0, 0);  // 05:00 EST

// What --print-now prints at `instant`, or its failure text.
std::string print_now_at(const AppSettings& settings, system_clock::time_point instant) {
  const auto run = run_print_mode(settings, from_time_point(instant),
                                  [](const PrintContext& c) { return print_now_mode(c); });
  return run.status == 0 ? run.out : run.err;
}

// The line of the running application's position at `instant` (the one its
// panel item shows), in the shape of --print-now.
std::string panel_line_at(const AppSettings& settings, system_clock::time_point instant) {
  FakeClock clock(instant);
  AppServices services;
  services.clock = &clock;
  const AppState state = create_state(settings, services);
  const auto* day = std::get_if<HoraDay>(&state.today_day);
  if (!day || !state.today_position) return print_now_at(settings, instant);
  return ticker_text(*state.today_position, day->zone, ticker_options(settings, false)) + '\n';
}

struct Watcher {
  explicit Watcher(UtcDateTime start) : clock(to_time_point(start)), alarm(clock) {}

  int run(const AppSettings& settings, WatchFormat format = WatchFormat::text) {
    const WatchContext context{settings, clock, alarm, stop.get_token(),
                               [this](std::string_view line) {
                                 lines.emplace_back(line);
                                 printed_at.push_back(clock.wall_now());
                                 if (lines.size() == stop_after_lines) stop.request_stop();
                                 return answer;
                               }};
    return watch_mode(context, format);
  }
  // The next waits end as `script` says, in turn; after the script the stop
  // is requested.
  void script_waits(std::vector<std::function<AlarmWake()>> script) {
    alarm.on_wait = [this, script = std::move(script)](system_clock::time_point when) {
      const std::size_t turn = alarm.waits.size() - 1;
      if (turn < script.size()) return script[turn]();
      stop.request_stop();
      (void)when;
      return AlarmWake::stopped;
    };
  }

  FakeClock clock;
  FakeWallClockAlarm alarm;
  std::stop_source stop;
  std::vector<std::string> lines;
  std::vector<system_clock::time_point> printed_at;
  std::size_t stop_after_lines = 0;
  LineWritten answer = LineWritten::written;
};

// The next sunrise as the command line computes it, and as the panel item's
// calibrated schedule has it (118 s earlier).
UtcDateTime next_sunrise_after(UtcDateTime instant) {
  const auto result = present_hora_day(instant, engine_config(AppSettings{}));
  return std::get<HoraDay>(result).next_sunrise;
}
UtcDateTime calibrated_next_sunrise_after(UtcDateTime instant) {
  const EngineConfig config = engine_config(AppSettings{});
  return std::get<HoraDay>(build_hora_day(vedic_date_of(instant, config), config)).next_sunrise;
}

TEST(WatchMode, PrintsThePanelItemsLineAtStartAndAtEveryChangeWithoutWakingInBetween) {
  struct Case {
    const char* name;
    UtcDateTime start;
  };
  const Case cases[] = {
      {"seconds before a Sub-Hora ends", WATCH_START},
      // The day's last Sub-Hora holds until the computed sunrise moves the
      // Vedic date on: no line and no wake at the calibrated one.
      {"across the calibrated next sunrise",
       add_seconds(calibrated_next_sunrise_after(WATCH_START), -2)},
      {"across the sunrise that starts the next Vedic day",
       add_seconds(next_sunrise_after(WATCH_START), -2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Watcher watcher(c.start);
    watcher.stop_after_lines = 4;
    EXPECT_EQ(watcher.run(AppSettings{}), 0);

    ASSERT_EQ(watcher.lines.size(), 4u);
    EXPECT_EQ(watcher.printed_at[0], to_time_point(c.start));
    for (std::size_t i = 0; i < watcher.lines.size(); ++i) {
      EXPECT_EQ(watcher.lines[i], panel_line_at(AppSettings{}, watcher.printed_at[i])) << i;
      if (i > 0) {
        EXPECT_NE(watcher.lines[i], watcher.lines[i - 1]) << i;
      }
    }
    // Each wait was for the instant the next line came: one wake a boundary.
    ASSERT_EQ(watcher.alarm.waits.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(watcher.alarm.waits[i], watcher.printed_at[i + 1]) << i;
    }
  }
}

TEST(WatchMode, PrintsAgainAfterAClockJump) {
  struct Case {
    const char* name;
    std::chrono::seconds wall_step;  // the wall clock alone moves by this
    AlarmWake wake;
    bool printed;
  };
  const Case cases[] = {
      {"set forward ten minutes", minutes(10), AlarmWake::clock_set, true},
      {"set back an hour", -hours(1), AlarmWake::clock_set, true},
      // Within the same Sub-Hora: the same text, printed again all the same.
      {"set forward three seconds", seconds(3), AlarmWake::clock_set, true},
      // A correction within the limit is no jump, and the Sub-Hora is the same.
      {"set forward one second", seconds(1), AlarmWake::clock_set, false},
      {"woken after an hour of sleep", hours(1), AlarmWake::reached, true},
  };
  // 04:55 EST, in the middle of a Sub-Hora that ends at 05:00.
  const UtcDateTime start = add_seconds(WATCH_START, -300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Watcher watcher(start);
    watcher.script_waits({[&] {
      watcher.clock.jump_wall(c.wall_step);
      return c.wake;
    }});
    EXPECT_EQ(watcher.run(AppSettings{}), 0);

    ASSERT_EQ(watcher.lines.size(), c.printed ? 2u : 1u);
    if (c.printed) {
      EXPECT_EQ(watcher.printed_at[1], to_time_point(start) + c.wall_step);
      EXPECT_EQ(watcher.lines[1], panel_line_at(AppSettings{}, watcher.printed_at[1]));
    }
    // After the jump the alarm is armed for the boundary seen from the new time.
    ASSERT_EQ(watcher.alarm.waits.size(), 2u);
    EXPECT_GT(watcher.alarm.waits[1], watcher.clock.wall_now());
  }
}

TEST(WatchMode, EndsWhenStoppedOrWhenTheOutputGoes) {
  struct Case {
    const char* name;
    LineWritten answer;
    int status;
  };
  const Case cases[] = {
      {"reader gone", LineWritten::reader_gone, 0},
      {"write failed", LineWritten::failed, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Watcher watcher(WATCH_START);
    watcher.answer = c.answer;
    EXPECT_EQ(watcher.run(AppSettings{}), c.status);
    EXPECT_EQ(watcher.lines.size(), 1u);
    EXPECT_THAT(watcher.alarm.waits, ::testing::IsEmpty());
  }

  Watcher stopped(WATCH_START);
  stopped.script_waits({});  // the stop comes during the first wait
  EXPECT_EQ(stopped.run(AppSettings{}), 0);
  EXPECT_EQ(stopped.lines.size(), 1u);
}

TEST(WatchMode, ShowsAPolarDayAsItsFailureTextAndLooksAgainEveryHalfMinute) {
  Watcher watcher(WATCH_START);
  watcher.script_waits({[&] {
                          watcher.clock.advance(seconds(30));
                          return AlarmWake::reached;
                        },
                        [&] {
                          watcher.clock.advance(seconds(30));
                          return AlarmWake::reached;
                        }});
  EXPECT_EQ(watcher.run(polar_settings()), 0);

  ASSERT_EQ(watcher.lines.size(), 1u);  // the same text is not repeated
  EXPECT_EQ(watcher.lines[0], print_now_at(polar_settings(), to_time_point(WATCH_START)));
  EXPECT_THAT(watcher.lines[0], ::testing::HasSubstr("polar"));
  ASSERT_EQ(watcher.alarm.waits.size(), 3u);
  EXPECT_EQ(watcher.alarm.waits[0], to_time_point(WATCH_START) + seconds(30));
  EXPECT_EQ(watcher.alarm.waits[1], to_time_point(WATCH_START) + seconds(60));
}

TEST(WatchMode, JsonLinesCarryTextTooltipAndTheHoraLordAsClass) {
  Watcher watcher(WATCH_START);
  watcher.stop_after_lines = 1;
  watcher.run(AppSettings{}, WatchFormat::json);
  ASSERT_EQ(watcher.lines.size(), 1u);
  // The panel item's calibrated schedule, which at 05:00 EST has moved on to
  // Venus, where --print-now's computed one still names Jupiter.
  EXPECT_EQ(watcher.lines[0],
            "{\"text\":\"☽-4:16 To 5:19 ->SL: ☽:4:27, ♂:4:37, ☿:4:48, ♃:4:58, [♀:5:09], "
            "♄:5:19\",\"tooltip\":\"☽-4:16 To 5:19 ->SL: ☽:4:27, ♂:4:37, ☿:4:48, ♃:4:58, "
            "[♀:5:09], ♄:5:19 (09:01 left in Venus sub-hora, 19:26 left in Moon "
            "hora)\",\"class\":\"moon\"}\n");
  EXPECT_THAT(print_now_at(AppSettings{}, to_time_point(WATCH_START)),
              ::testing::HasSubstr("[♃:5:00]"));

  Watcher polar(WATCH_START);
  polar.stop_after_lines = 1;
  polar.run(polar_settings(), WatchFormat::json);
  ASSERT_EQ(polar.lines.size(), 1u);
  EXPECT_THAT(polar.lines[0], ::testing::EndsWith("\",\"class\":\"polar\"}\n"));
}

TEST(JsonString, EscapesWhatJsonRequiresAndPassesUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "\"\""},
      {"☉-6:12 To 7:15 ->SL: ♂:6:43", "\"☉-6:12 To 7:15 ->SL: ♂:6:43\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\dir", "\"C:\\\\dir\""},
      {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
      {std::string("nul\0end", 7), "\"nul\\u0000end\""},
      {"/", "\"/\""},
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(json_string(text), json) << text;
}

}  // namespace
}  // namespace orbilane
