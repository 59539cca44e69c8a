// The clock-jump test the frame loop and the watch modes share: time passing
// is no jump however long, a wall clock set or a sleep beyond the limit is,
// in either direction, and each look compares with the one just before.
#include "platform/clock_jump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/fake/fake_clock.h"

namespace orbilane {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;

struct JumpCase {
  const char* what;
  milliseconds passed;  // both clocks
  milliseconds set;     // the wall clock alone
  std::optional<milliseconds> jump;
};

TEST(ClockJumpDetector, TellsASetClockFromTimePassing) {
  const JumpCase cases[] = {
      {"a long wait", hours(6), milliseconds(0), std::nullopt},
      {"drift at the limit", milliseconds(500), CLOCK_JUMP_LIMIT, std::nullopt},
      {"drift back at the limit", milliseconds(500), -CLOCK_JUMP_LIMIT, std::nullopt},
      {"just beyond", milliseconds(0), CLOCK_JUMP_LIMIT + milliseconds(1),
       CLOCK_JUMP_LIMIT + milliseconds(1)},
      {"set an hour on", milliseconds(900), hours(1), hours(1)},
      {"set ten minutes back", milliseconds(900), milliseconds(-600000), milliseconds(-600000)},
  };
  for (const JumpCase& c : cases) {
    FakeClock clock(std::chrono::system_clock::time_point(hours(500000)));
    ClockJumpDetector detector(clock);
    clock.advance(c.passed);
    clock.jump_wall(c.set);
    const ClockLook look = detector.look(clock);
    EXPECT_EQ(look.jump, c.jump) << c.what;
    EXPECT_EQ(look.wall, clock.wall_now()) << c.what;
    EXPECT_EQ(detector.wall(), clock.wall_now()) << c.what;
  }
}

TEST(ClockJumpDetector, AJumpIsReportedOnceOnly) {
  FakeClock clock;
  ClockJumpDetector detector(clock);
  clock.jump_wall(hours(1));
  EXPECT_EQ(detector.look(clock).jump, hours(1));
  clock.advance(milliseconds(1000));
  EXPECT_EQ(detector.look(clock).jump, std::nullopt);
}

}  // namespace
}  // namespace orbilane
