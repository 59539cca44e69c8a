#include "platform/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/linux/link_walk.h"

namespace orbilane {
namespace {

SmallFile failure(std::string error) {
  return {SmallFile::Outcome::failed, {}, std::move(error)};
}

}  // namespace

SmallFile read_small_file(const std::filesystem::path& path, std::size_t max_bytes) {
  // The writer's rule for links planted in a shared folder holds for reading
  // too, whether or not the kernel enforces it.
  if (const LinkWalk walk = walk_links(path); walk.error != 0) {
    return failure(std::strerror(walk.error));
  }
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return failure(std::strerror(errno));
  }
  struct stat info {};
  SmallFile result{SmallFile::Outcome::read, {}, {}};
  if (::fstat(fd, &info) != 0) {
    result = failure(std::strerror(errno));
  } else if (S_ISDIR(info.st_mode)) {
    result = failure(std::strerror(EISDIR));
  } else if (!S_ISREG(info.st_mode)) {
    result = failure("not a regular file");
  } else if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
    result = failure("larger than " + std::to_string(max_bytes) + " bytes");
  } else {
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < result.bytes.size()) {
      const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = failure(std::strerror(errno));
        break;
      }
      if (n == 0) break;  // the file shrank while we read it
      got += static_cast<std::size_t>(n);
    }
    if (result.outcome == SmallFile::Outcome::read) result.bytes.resize(got);
  }
  ::close(fd);
  return result;
}

}  // namespace orbilane
