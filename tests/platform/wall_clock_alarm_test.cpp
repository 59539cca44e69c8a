// The system's wall-clock alarm: it never rings early, rings at once for an
// instant already past, and a stop ends even a wait of hours.
#include "platform/wall_clock_alarm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace orbilane {
namespace {

using std::chrono::system_clock;

TEST(WallClockAlarm, RingsAtItsInstantAndNeverBefore) {
  const auto instants = {system_clock::now() - std::chrono::hours(1),
                         system_clock::now() + std::chrono::milliseconds(30)};
  for (const auto when : instants) {
    EXPECT_EQ(system_wall_clock_alarm().wait_until(when, {}), AlarmWake::reached);
    EXPECT_GE(system_clock::now(), when);
  }
}

TEST(WallClockAlarm, AStopEndsALongWait) {
  std::stop_source already;
  already.request_stop();
  EXPECT_EQ(system_wall_clock_alarm().wait_until(system_clock::now() + std::chrono::hours(5),
                                                 already.get_token()),
            AlarmWake::stopped);

  std::stop_source later;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    later.request_stop();
  });
  EXPECT_EQ(system_wall_clock_alarm().wait_until(system_clock::now() + std::chrono::hours(5),
                                                 later.get_token()),
            AlarmWake::stopped);
}

}  // namespace
}  // namespace orbilane
