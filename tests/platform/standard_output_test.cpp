// Writing to standard output: a reader that has gone is a failure of its own
// kind, which the watch modes take as their normal end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <string>

#include "platform/this_process.h"
#include "support/results.h"

namespace orbilane {
namespace {

// One write of `bytes` with descriptor 1 on `fd`; descriptor 1 is put back
// before anything is asserted, so the test's own report reaches the console.
Result<void> write_through(int fd, std::string_view bytes) {
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(fd, STDOUT_FILENO);
  Result<void> written = write_standard_output(bytes);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  return written;
}

TEST(WriteStandardOutput, TellsAReaderThatHasGoneFromOtherFailures) {
  // As the program runs: SIGPIPE ignored, so a closed pipe is an error.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ::sigaction(SIGPIPE, &ignore, &before);

  std::array<int, 2> open_pipe{};
  ASSERT_EQ(::pipe(open_pipe.data()), 0);
  std::array<int, 2> closed_pipe{};
  ASSERT_EQ(::pipe(closed_pipe.data()), 0);
  ::close(closed_pipe[0]);
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);

  const Result<void> to_reader = write_through(open_pipe[1], "line\n");
  const Result<void> to_nobody = write_through(closed_pipe[1], "line\n");
  const Result<void> to_full_disk = write_through(full, "line\n");
  ::sigaction(SIGPIPE, &before, nullptr);

  EXPECT_EQ(to_reader, testing::SUCCEEDED);
  std::array<char, 8> read_back{};
  EXPECT_EQ(::read(open_pipe[0], read_back.data(), read_back.size()), 5);
  EXPECT_EQ(to_nobody, (Failure{"Broken pipe", FailureKind::reader_gone}));
  EXPECT_EQ(to_full_disk, (Failure{"No space left on device", FailureKind::failed}));
  for (const int fd : {open_pipe[0], open_pipe[1], closed_pipe[1], full}) ::close(fd);
}

}  // namespace
}  // namespace orbilane
