/*
 * Checks that write_file_atomically delivers new bytes to a path without changing what kind of
 * thing the path is: links, devices, FIFOs and open descriptors stay as they were, and a regular
 * file keeps its mode. Each test works in its own temporary folder, writes through write_text and
 * then inspects the result from outside. Counting a folder's entries afterwards shows whether a
 * helper file was left behind. Failures are compared by their system error text.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "support/cli_runner.h"
#include "support/results.h"

namespace orbilane {
namespace {

namespace fs = std::filesystem;
using testing::read_text_file;
using testing::SUCCEEDED;
using testing::TempDir;
using testing::write_text_file;

Result<void> write_text(const fs::path& path, std::string_view text) {
  return write_file_atomically(path,
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Counts direct children only, hidden names included; the empty braces make the end iterator.
std::size_t entries_in(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(AtomicFile, ALinkStaysALinkAndItsTargetGetsTheBytes) {
  TempDir temp;
  const fs::path real = temp.path() / "real" / "card.png";
  write_text_file(real, "old");
  // This target is relative, so it must be resolved from the link's own folder, not from the
  // working directory; the chained link adds a second hop.
  fs::create_symlink("real/card.png", temp.path() / "relative");
  fs::create_symlink(temp.path() / "relative", temp.path() / "chained");
  ASSERT_EQ(write_text(temp.path() / "chained", "new"), SUCCEEDED);
  EXPECT_TRUE(fs::is_symlink(temp.path() / "chained"));
  EXPECT_TRUE(fs::is_symlink(temp.path() / "relative"));
  EXPECT_EQ(read_text_file(real), "new");
  EXPECT_EQ(entries_in(real.parent_path()), 1u);

  // A dangling link creates the file it names.
  fs::create_symlink(temp.path() / "real" / "later.png", temp.path() / "dangling");
  ASSERT_EQ(write_text(temp.path() / "dangling", "made"), SUCCEEDED);
  EXPECT_TRUE(fs::is_symlink(temp.path() / "dangling"));
  EXPECT_EQ(read_text_file(temp.path() / "real" / "later.png"), "made");
}

TEST(AtomicFile, AnExistingFileKeepsItsPermissions) {
  TempDir temp;
  const fs::path path = temp.path() / "settings.toml";
  write_text_file(path, "old");
  ::chmod(path.c_str(), 0640);
  ASSERT_EQ(write_text(path, "new"), SUCCEEDED);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(read_text_file(path), "new");
}

// The folder itself is writable, so a rename over the file would succeed despite mode 0444; a
// refusal has to come from the file's own permissions. The mode must survive for every user, while
// the expected content depends on who runs the test.
TEST(AtomicFile, AReadOnlyFileIsRefusedOrKeptReadOnly) {
  TempDir temp;
  const fs::path path = temp.path() / "card.png";
  write_text_file(path, "old");
  ::chmod(path.c_str(), 0444);
  const auto error = write_text(path, "new");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
  if (::geteuid() == 0) {
    // Root may write anything, as its shell redirections do.
    EXPECT_EQ(error, SUCCEEDED);
    EXPECT_EQ(read_text_file(path), "new");
  } else {
    EXPECT_EQ(error, Failure{"Permission denied"});
    EXPECT_EQ(read_text_file(path), "old");
  }
  EXPECT_EQ(entries_in(temp.path()), 1u);
}

// The name already fills the limit, so a temporary name made by adding a suffix to it would be too
// long to create.
TEST(AtomicFile, ANameOfNameMaxBytesFits) {
  TempDir temp;
  const fs::path path = temp.path() / std::string(NAME_MAX, 'n');
  ASSERT_EQ(write_text(path, "long"), SUCCEEDED);
  EXPECT_EQ(read_text_file(path), "long");
  EXPECT_EQ(entries_in(temp.path()), 1u);
}

TEST(AtomicFile, DevicesAndFifosAreWrittenIntoNeverReplaced) {
  // /dev/null takes the bytes and stays a device.
  ASSERT_EQ(write_text("/dev/null", "gone"), SUCCEEDED);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // A full device reports the failure and stays a device.
  EXPECT_EQ(write_text("/dev/full", "full"), Failure{"No space left on device"});
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // A FIFO nobody reads is refused at once instead of waiting for a reader.
  TempDir temp;
  const fs::path fifo = temp.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // This is the text of ENXIO, which a non-blocking open for writing gives on a FIFO without a
  // reader.
  EXPECT_EQ(write_text(fifo, "nobody"), Failure{"No such device or address"});
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(entries_in(temp.path()), 1u);
}

TEST(AtomicFile, ALinkPlantedInAStickyWorldWritableFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link of another user needs root";
  TempDir temp;
  const fs::path shared = temp.path() / "shared";
  fs::create_directories(shared);
  ::chmod(shared.c_str(), 01777);
  const fs::path victim = temp.path() / "victim.txt";
  write_text_file(victim, "precious");
  // Another user's link to our file, in a folder like /tmp.
  const fs::path planted = shared / "chart.png";
  fs::create_symlink(victim, planted);
  // lchown changes the owner of the link itself, not of victim.txt, which stays ours.
  ASSERT_EQ(::lchown(planted.c_str(), 4242, 4242), 0);
  EXPECT_EQ(write_text(planted, "png"), Failure{"Permission denied"});
  EXPECT_EQ(read_text_file(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(planted));

  // Our own link there, and another user's link in a folder that is not
  // sticky, are followed as ever.
  const fs::path own = shared / "own.png";
  fs::create_symlink(victim, own);
  EXPECT_EQ(write_text(own, "mine"), SUCCEEDED);
  EXPECT_EQ(read_text_file(victim), "mine");
  ::chmod(shared.c_str(), 0777);
  // Only the sticky bit is gone, so the same link that was refused above is now followed.
  EXPECT_EQ(write_text(planted, "open"), SUCCEEDED);
  EXPECT_EQ(read_text_file(victim), "open");
}

// Both writes must land after the existing text: truncating would lose the earlier lines, and
// replacing log.txt would detach the open descriptor from the name.
TEST(AtomicFile, AnOpenDescriptorNamedByPathIsWrittenIntoNotReplaced) {
  TempDir temp;
  const fs::path log = temp.path() / "log.txt";
  write_text_file(log, "first\n");
  const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::string by_fd = "/proc/self/fd/" + std::to_string(fd);
  const std::string by_dev = "/dev/fd/" + std::to_string(fd);
  EXPECT_EQ(write_text(by_fd, "second\n"), SUCCEEDED);
  EXPECT_EQ(write_text(by_dev, "third\n"), SUCCEEDED);
  ::close(fd);
  EXPECT_EQ(read_text_file(log), "first\nsecond\nthird\n");
  EXPECT_EQ(entries_in(temp.path()), 1u);

  // A pipe behind the descriptor takes the bytes too.
  int pipe_fds[2];
  ASSERT_EQ(::pipe2(pipe_fds, O_CLOEXEC), 0);
  EXPECT_EQ(write_text("/proc/self/fd/" + std::to_string(pipe_fds[1]), "piped"), SUCCEEDED);
  ::close(pipe_fds[1]);
  // Zero-filled, so the five bytes read are followed by the terminator EXPECT_STREQ needs.
  char got[16] = {};
  // Five bytes fit in the pipe's buffer, so the write needed no waiting reader. With the write end
  // closed, an empty pipe would give 0 here instead of blocking.
  EXPECT_EQ(::read(pipe_fds[0], got, sizeof got), 5);
  EXPECT_STREQ(got, "piped");
  ::close(pipe_fds[0]);
}

}  // namespace
}  // namespace orbilane
