// Handing a result to the frame loop: the result is in place before the
// loop is woken, so the frame the wake starts sees it.
#include "app/loop_post.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/fake/fake_loop_waker.h"

namespace orbilane {
namespace {

TEST(LoopPost, TheResultIsInPlaceWhenTheLoopWakes) {
  auto queue = std::make_shared<EventQueue<int>>();
  std::vector<std::vector<int>> seen;
  FakeLoopWaker waker;
  // Looks at the queue the moment it is woken, as the frame loop would.
  waker.on_wake = [&] { seen.push_back(queue->drain()); };
  const LoopPost post(waker);
  const auto sink = post.into(queue);
  sink(1);
  sink(2);
  int flag = 0;
  post([&] { flag = 3; });
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1}, {2}, {}}));
  EXPECT_EQ(flag, 3);
  EXPECT_EQ(waker.wakes, 3);
}

}  // namespace
}  // namespace orbilane
