#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/linux/link_walk.h"

namespace orbilane {
namespace {

namespace fs = std::filesystem;

std::string error_text(int error_number) {
  return std::strerror(error_number);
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

constexpr std::string_view TEMPORARY_PREFIX = ".orbilane-";
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

// A short name of our own, whatever the length of the target's: a target
// name of up to NAME_MAX bytes must not make the temporary one too long.
// The writer's process id is in it, so a leftover can be told from a write
// in progress.
fs::path temporary_beside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return target.parent_path() /
         (std::string(TEMPORARY_PREFIX) + std::to_string(::getpid()) + "-" +
          std::to_string(counter.fetch_add(1)) + std::string(TEMPORARY_SUFFIX));
}

// The writer's process id in a temporary file's name, or nothing when the
// name is not one of ours.
std::optional<pid_t> writer_of(std::string_view name) {
  if (!name.starts_with(TEMPORARY_PREFIX) || !name.ends_with(TEMPORARY_SUFFIX)) {
    return std::nullopt;
  }
  name.remove_prefix(TEMPORARY_PREFIX.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (error != std::errc() || pid <= 0 || end == name.data() + name.size() || *end != '-') {
    return std::nullopt;
  }
  return pid;
}

int replace_regular_file(const fs::path& target, const struct stat* existing,
                         std::span<const std::uint8_t> bytes, std::optional<unsigned> mode) {
  const fs::path temp = temporary_beside(target);
  // A private file is private from its first byte on.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode.value_or(0666));
  if (fd < 0) return errno;
  int error_number = write_all(fd, bytes);
  if (error_number == 0 && mode) {
    if (::fchmod(fd, *mode) != 0) error_number = errno;
  } else if (error_number == 0 && existing != nullptr) {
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

// One of our open descriptors named by path: the bytes go into it where it
// stands (a pipe, a terminal, a file opened for appending), as a shell's
// `> /dev/stdout` would put them.
int write_into_descriptor(int fd, std::span<const std::uint8_t> bytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  return write_all(fd, bytes);
}

int write_file(const fs::path& requested, std::span<const std::uint8_t> bytes,
               std::optional<unsigned> mode) {
  const LinkWalk walk = walk_links(requested);
  if (walk.error != 0) return walk.error;
  if (walk.descriptor >= 0) return write_into_descriptor(walk.descriptor, bytes);
  const fs::path* target = &walk.path;
  struct stat existing {};
  if (::stat(target->c_str(), &existing) != 0) {
    if (errno != ENOENT) return errno;
    return replace_regular_file(*target, nullptr, bytes, mode);
  }
  if (S_ISDIR(existing.st_mode)) return EISDIR;
  if (!S_ISREG(existing.st_mode)) return write_into_special_file(*target, bytes);
  if (::access(target->c_str(), W_OK) != 0) return errno;
  return replace_regular_file(*target, &existing, bytes, mode);
}

}  // namespace

Result<void> write_file_atomically(const std::filesystem::path& target,
                                   std::span<const std::uint8_t> bytes,
                                   std::optional<unsigned> mode) {
  if (const int error_number = write_file(target, bytes, mode)) {
    return Failure{error_text(error_number)};
  }
  return {};
}

void remove_stale_temporary_files(const std::filesystem::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto pid = writer_of(it->path().filename().native());
    if (!pid || !(::kill(*pid, 0) != 0 && errno == ESRCH)) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
}

}  // namespace orbilane
