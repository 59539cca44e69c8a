// The owner of the worker threads: stopping ends even a worker that waits
// for hours, a worker runs under its name and sees its own stop token, and
// nothing starts once the owner has begun to stop.
#include "platform/workers.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <condition_variable>
#include <future>
#include <mutex>

#include "support/results.h"

namespace orbilane {
namespace {

TEST(Workers, StopAllEndsAWaitingWorkerAndLaterStartsFail) {
  Workers workers;
  std::promise<void> waiting;
  std::atomic<bool> ended_by_stop = false;
  ASSERT_EQ(workers.start("waiter",
                          [&](std::stop_token stop) {
                            std::mutex mutex;
                            std::condition_variable_any never;
                            std::unique_lock lock(mutex);
                            waiting.set_value();
                            never.wait_for(lock, stop, std::chrono::hours(5), [] { return false; });
                            ended_by_stop = stop.stop_requested();
                          }),
            testing::SUCCEEDED);
  waiting.get_future().wait();
  workers.stop_all();
  EXPECT_TRUE(ended_by_stop);
  EXPECT_EQ(workers.start("late", [](std::stop_token) {}),
            Result<void>(Failure{"the program is ending"}));
  workers.stop_all();  // a second time does nothing
}

TEST(Workers, AWorkerRunsUnderItsNameWithItsStopToken) {
  Workers workers;
  std::promise<std::string> name;
  std::promise<bool> own_token;
  ASSERT_EQ(workers.start("update-check-and-more",
                          [&](std::stop_token stop) {
                            std::array<char, 16> buffer{};
                            pthread_getname_np(pthread_self(), buffer.data(), buffer.size());
                            name.set_value(buffer.data());
                            own_token.set_value(this_worker_stop_token() == stop);
                          }),
            testing::SUCCEEDED);
  // The system keeps 15 bytes of a name.
  EXPECT_EQ(name.get_future().get(), "update-check-an");
  EXPECT_TRUE(own_token.get_future().get());
  EXPECT_FALSE(this_worker_stop_token().stop_possible()) << "the test's own thread";
}

TEST(Workers, AStarterRunsEachWorkOnAThreadOfItsOwn) {
  Workers workers;
  const ThreadStarter start = workers.starter("chime");
  std::atomic<int> runs = 0;
  for (int i = 0; i < 20; ++i) ASSERT_EQ(start([&] { ++runs; }), testing::SUCCEEDED);
  workers.stop_all();
  EXPECT_EQ(runs, 20);
}

}  // namespace
}  // namespace orbilane
