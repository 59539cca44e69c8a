#include "app/heartbeat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/fake/fake_clock.h"
#include "support/results.h"

namespace orbilane {
namespace {

// Every pause is the period, a wake-up follows each full pause, and stopping
// the workers cuts the pause short and joins the thread.
TEST(Heartbeat, WakesAfterEachPeriodUntilStopped) {
  FakeClock clock;
  std::atomic<int> wakes{0};
  std::atomic<bool> third_pause_reached{false};
  std::atomic<bool> release{false};
  clock.on_sleep = [&](std::chrono::nanoseconds) {
    if (clock.sleeps.size() != 3) return;
    third_pause_reached = true;
    while (!release) std::this_thread::yield();
  };
  Workers workers;
  ASSERT_EQ(start_heartbeat(
                workers, clock, [&] { ++wakes; }, std::chrono::milliseconds(5000)),
            testing::SUCCEEDED);
  while (!third_pause_reached) std::this_thread::yield();
  EXPECT_EQ(wakes, 2);
  release = true;
  workers.stop_all();

  ASSERT_GE(clock.sleeps.size(), 3u);
  for (const auto pause : clock.sleeps) EXPECT_EQ(pause, std::chrono::milliseconds(5000));
  EXPECT_EQ(static_cast<std::size_t>(wakes), clock.sleeps.size() - 1);
}

}  // namespace
}  // namespace orbilane
