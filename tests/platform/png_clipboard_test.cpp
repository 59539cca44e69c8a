// A PNG handed to the desktop's clipboard program on its standard input: the
// runner's feeding for real, and the choice of program and its failures
// through the recording runner.
#include "platform/linux/png_clipboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_program_runner.h"
#include "support/cli_runner.h"
#include "support/results.h"

namespace orbilane {
namespace {

using std::chrono::milliseconds;
using ::testing::ElementsAre;
using testing::read_text_file;
using testing::SUCCEEDED;
using testing::TempDir;

std::vector<std::uint8_t> bytes_of(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(RunWithInput, TheProgramReadsEveryByte) {
  TempDir dir;
  const auto file = dir.path() / "copy";
  // Larger than any socket buffer, with every byte value in it.
  std::string input;
  for (int i = 0; i < 300000; ++i) input += static_cast<char>(i % 256);
  const auto result = system_program_runner().run_with_input(
      {"sh", "-c", "cat > '" + file.string() + "'"}, bytes_of(input), milliseconds(10000));
  ASSERT_EQ(result, Result<int>(0));
  EXPECT_EQ(read_text_file(file), input);
}

TEST(RunWithInput, StatusMissingProgramAndTimeLimit) {
  struct Case {
    std::vector<std::string> argv;
    Result<int> expected;
  };
  const std::vector<std::uint8_t> input(200000, 'x');
  for (const Case& c : {
           // Reads nothing and fails: our writing stops quietly, with no SIGPIPE.
           Case{{"sh", "-c", "exit 3"}, 3},
           Case{{"/nonexistent/program"},
                Failure{"No such file or directory", FailureKind::missing}},
           Case{{"sleep", "30"}, -1},
       }) {
    EXPECT_EQ(system_program_runner().run_with_input(c.argv, input, milliseconds(300)), c.expected)
        << c.argv.front();
  }
}

TEST(RunWithInput, AServerLeftBehindIsNotWaitedFor) {
  // As xclip does: read the input, leave a child serving it, and return.
  const auto result = system_program_runner().run_with_input(
      {"sh", "-c", "cat > /dev/null; sleep 10 & exit 0"}, bytes_of("png"), milliseconds(5000));
  EXPECT_EQ(result, Result<int>(0));
}

TEST(PngClipboardCommand, WaylandWhenItsDisplayIsNamed) {
  const std::vector<std::string> xclip{"xclip", "-selection", "clipboard", "-t", "image/png", "-i"};
  const std::vector<std::string> wl_copy{"wl-copy", "--type", "image/png"};
  EXPECT_EQ(png_clipboard_command(nullptr), xclip);
  EXPECT_EQ(png_clipboard_command(""), xclip);
  EXPECT_EQ(png_clipboard_command("wayland-0"), wl_copy);
}

TEST(CopyPngWith, HandsThePngOverAndNamesEachFailure) {
  struct Case {
    Result<int> answer;
    Result<void> expected;
  };
  const std::vector<std::string> command = png_clipboard_command(nullptr);
  const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G'};
  const Failure missing{"No such file or directory", FailureKind::missing};
  for (const Case& c : {
           Case{0, SUCCEEDED},
           Case{1, Failure{"xclip exited with status 1"}},
           Case{-1, Failure{"xclip was stopped before it finished"}},
           // A missing tool stays `missing` through the message it gains.
           Case{missing, Failure{"xclip: No such file or directory", FailureKind::missing}},
       }) {
    FakeProgramRunner programs;
    programs.input_answers.insert_or_assign("xclip", c.answer);
    EXPECT_EQ(copy_png_with(programs, command, png), c.expected);
    EXPECT_THAT(programs.calls,
                ElementsAre(FakeProgramRunner::Call{FakeProgramRunner::CallKind::with_input,
                                                    command, PNG_CLIPBOARD_TIME_LIMIT, png}));
  }
}

}  // namespace
}  // namespace orbilane
