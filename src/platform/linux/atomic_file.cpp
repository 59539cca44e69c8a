#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace orbilane {
namespace {

namespace fs = std::filesystem;

// As the kernel counts them before giving up with ELOOP.
constexpr int kMaxLinkHops = 40;

std::string error_text(int error_number) {
  return std::strerror(error_number);
}

// The path a chain of symbolic links ends at (the path itself when it is no
// link); a dangling link gives the missing file it names.
std::optional<fs::path> follow_links(fs::path path, int& error_number) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) {
      // EINVAL: not a link; ENOENT: nothing there yet. Both end the chain.
      if (ec.value() == EINVAL || ec.value() == ENOENT) return path;
      error_number = ec.value();
      return std::nullopt;
    }
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  error_number = ELOOP;
  return std::nullopt;
}

int write_all(int fd, std::span<const std::uint8_t> bytes) {
  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

// A device or a FIFO: the bytes go into it as they would with a shell
// redirection. O_NONBLOCK keeps the open from waiting for a FIFO's reader
// (without one it fails with ENXIO); writing is blocking again.
int write_into_special_file(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  int error_number = write_all(fd, bytes);
  if (::close(fd) != 0 && error_number == 0) error_number = errno;
  return error_number;
}

// A short name of our own, whatever the length of the target's: a target
// name of up to NAME_MAX bytes must not make the temporary one too long.
fs::path temporary_beside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return target.parent_path() / (".orbilane-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter.fetch_add(1)) + ".tmp");
}

int replace_regular_file(const fs::path& target, const struct stat* existing,
                         std::span<const std::uint8_t> bytes) {
  const fs::path temp = temporary_beside(target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error_number = write_all(fd, bytes);
  if (error_number == 0 && existing != nullptr) {
    // The new file takes the old one's place with its permissions; the owner
    // can only be handed on where the system allows it (as root).
    if (::fchmod(fd, existing->st_mode & 07777) != 0) error_number = errno;
    if (error_number == 0) (void)::fchown(fd, existing->st_uid, existing->st_gid);
  }
  if (error_number == 0 && ::fsync(fd) != 0) error_number = errno;
  if (::close(fd) != 0 && error_number == 0) error_number = errno;
  if (error_number == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error_number = errno;
  if (error_number != 0) ::unlink(temp.c_str());
  return error_number;
}

int write_file(const fs::path& requested, std::span<const std::uint8_t> bytes) {
  int error_number = 0;
  const auto target = follow_links(requested, error_number);
  if (!target) return error_number;
  struct stat existing {};
  if (::stat(target->c_str(), &existing) != 0) {
    if (errno != ENOENT) return errno;
    return replace_regular_file(*target, nullptr, bytes);
  }
  if (S_ISDIR(existing.st_mode)) return EISDIR;
  if (!S_ISREG(existing.st_mode)) return write_into_special_file(*target, bytes);
  if (::access(target->c_str(), W_OK) != 0) return errno;
  return replace_regular_file(*target, &existing, bytes);
}

}  // namespace

std::optional<std::string> write_file_atomically(const std::filesystem::path& target,
                                                 std::span<const std::uint8_t> bytes) {
  if (const int error_number = write_file(target, bytes)) return error_text(error_number);
  return std::nullopt;
}

}  // namespace orbilane
