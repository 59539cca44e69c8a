#include "platform/linux/link_walk.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

namespace orbilane {
namespace {

namespace fs = std::filesystem;

// As the kernel counts them before giving up with ELOOP.
constexpr int MAX_LINK_HOPS = 40;

bool planted_by_someone_else(const fs::path& link, const struct stat& link_info) {
  const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
  struct stat folder_info {};
  if (::stat(folder.c_str(), &folder_info) != 0) return false;
  const bool sticky_and_open = (folder_info.st_mode & S_ISVTX) && (folder_info.st_mode & S_IWOTH);
  return sticky_and_open && link_info.st_uid != ::geteuid() &&
         link_info.st_uid != folder_info.st_uid;
}

// The descriptor number when `link` is one of this process's /proc/PID/fd
// entries (however it was reached: /dev/stdout, /dev/fd/N, /proc/self/fd/N);
// reading such a link gives a description ("pipe:[123]"), not a path.
int own_descriptor_named_by(const fs::path& link) {
  std::error_code ec;
  const fs::path folder = fs::canonical(link.has_parent_path() ? link.parent_path() : ".", ec);
  if (ec) return -1;
  const std::string pid = std::to_string(::getpid());
  const std::string text = folder.string();
  const std::string process = "/proc/" + pid;
  const bool of_process = text == process + "/fd";
  const bool of_thread = text.starts_with(process + "/task/") && text.ends_with("/fd");
  if (!of_process && !of_thread) return -1;
  const std::string name = link.filename().string();
  int number = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return -1;
  return number;
}

}  // namespace

LinkWalk walk_links(fs::path path) {
  for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
    struct stat info {};
    // Nothing there yet, or no link: the chain ends here.
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) return {path};
      return {path, -1, errno};
    }
    if (!S_ISLNK(info.st_mode)) return {path};
    if (const int descriptor = own_descriptor_named_by(path); descriptor >= 0) {
      return {path, descriptor};
    }
    if (planted_by_someone_else(path, info)) return {path, -1, EACCES};
    std::error_code ec;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return {path, -1, ec.value()};
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return {path, -1, ELOOP};
}

}  // namespace orbilane
