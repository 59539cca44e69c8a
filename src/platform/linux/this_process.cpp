#include "platform/this_process.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace orbilane {

std::variant<std::filesystem::path, std::string> running_executable_path() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string(std::strerror(errno));
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(length)));
    }
    buffer.resize(buffer.size() * 2);  // possibly cut short: try a larger buffer
  }
}

void exit_process_now(int status) {
  std::fflush(nullptr);
  ::_exit(status);
}

}  // namespace orbilane
