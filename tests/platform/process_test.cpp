/*
 * Runs real programs through run_capturing and checks both sides of its result: a ProcessOutput
 * once a program has started, or an error text when it could not be. A non-zero exit is still a
 * ProcessOutput.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

namespace orbilane {
namespace {

TEST(RunCapturing, CollectsOutputAndStatus) {
  const auto result = run_capturing({"sh", "-c", "printf 'a b\\n'; echo oops >&2; exit 3"});
  const auto* output = std::get_if<ProcessOutput>(&result);
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->standard_output, "a b\n");  // standard error is not mixed in
  EXPECT_EQ(output->exit_status, 3);
}

TEST(RunCapturing, ArgumentsAreWordsNotShellText) {
  // printf repeats its format for each argument, so the bars show where each word ended and that
  // no shell expanded or split it.
  const auto result = run_capturing({"printf", "%s|", "$(touch /tmp/never)", "a b", "'q'"});
  ASSERT_TRUE(std::holds_alternative<ProcessOutput>(result));
  EXPECT_EQ(std::get<ProcessOutput>(result).standard_output, "$(touch /tmp/never)|a b|'q'|");
}

TEST(RunCapturing, MissingProgramIsAnErrorText) {
  const auto result = run_capturing({"/nonexistent/program"});
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  EXPECT_EQ(std::get<std::string>(result), "No such file or directory");
}

// Both stops give status -1; only the timed_out and overflowed flags tell them apart.
TEST(RunCapturing, StopsRunawayPrograms) {
  const auto slow = run_capturing({"sleep", "5"}, std::chrono::milliseconds(100));
  ASSERT_TRUE(std::holds_alternative<ProcessOutput>(slow));
  EXPECT_TRUE(std::get<ProcessOutput>(slow).timed_out);
  EXPECT_EQ(std::get<ProcessOutput>(slow).exit_status, -1);

  const auto flood = run_capturing({"head", "-c", "40000000", "/dev/zero"});
  ASSERT_TRUE(std::holds_alternative<ProcessOutput>(flood));
  const auto& output = std::get<ProcessOutput>(flood);
  EXPECT_TRUE(output.overflowed);
  EXPECT_EQ(output.exit_status, -1);
  // About 38 MiB were on offer, so this bound shows that reading stopped early.
  EXPECT_LE(output.standard_output.size(), 17u * 1024 * 1024);
}

}  // namespace
}  // namespace orbilane
