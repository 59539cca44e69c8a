/*
 * Wraps the Linux calls by which the process finds its own executable, replaces itself, guards and
 * writes its standard streams, exits, and measures its age. The functions share no variables, but
 * they act on state of the whole process, such as its descriptors.
 */
#include "platform/this_process.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace orbilane {

Result<std::filesystem::path> running_executable_path() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return Failure{std::strerror(errno)};
    // readlink() cuts a long path without an error, so a completely filled buffer counts as cut.
    // It adds no terminating zero either, hence the explicit length.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return path_of_replaced_executable(
          std::string(buffer.data(), static_cast<std::size_t>(length)));
    }
    buffer.resize(buffer.size() * 2);  // possibly cut short: try a larger buffer
  }
}

std::filesystem::path path_of_replaced_executable(const std::filesystem::path& reported) {
  constexpr std::string_view DELETED = " (deleted)";
  const std::string& text = reported.native();
  std::error_code ec;
  // Linux adds this suffix once the running file is unlinked. A file really bearing such a name is
  // kept; otherwise "/opt/app (deleted)" becomes "/opt/app" if that exists, which may be a newer
  // file than the one running.
  if (!text.ends_with(DELETED) || std::filesystem::exists(reported, ec)) return reported;
  const std::filesystem::path original = text.substr(0, text.size() - DELETED.size());
  return std::filesystem::exists(original, ec) ? original : reported;
}

std::string replace_process_with(const std::filesystem::path& program, char** argv) {
  ::execv(program.c_str(), argv);
  // Reached only on failure, since a successful execv() does not return.
  return std::strerror(errno);
}

void reserve_standard_streams() {
  // Going upwards keeps the lower descriptors occupied, so a file opened later cannot land on a
  // standard stream and receive its output.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free descriptor, which is `fd` here.
    const int held = ::open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) ::close(held);
  }
}

Result<void> write_standard_output(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Failure{std::strerror(errno),
                     errno == EPIPE ? FailureKind::reader_gone : FailureKind::failed};
    }
    // write() may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

void exit_process_now(int status) {
  // _exit() skips the stdio flush, so it is done here; exit handlers and static destructors do not
  // run.
  std::fflush(nullptr);
  ::_exit(status);
}

std::optional<long long> milliseconds_since_process_start() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name in parentheses may itself contain spaces or ")", so fields are counted from the last
  // one.
  const auto after_name = text.rfind(')');
  if (after_name == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(after_name + 2));
  std::string field;
  // Field 22 of the record, counted from the state (field 3).
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  timespec boot{};
  if (!fields || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return std::nullopt;
  // The start is in clock ticks since boot: at 100 a second, 12345 ticks are 123450 ms, and an
  // uptime of 125500 ms gives an age of 2050.
  const long long start_ms = std::stoll(field) * 1000 / sysconf(_SC_CLK_TCK);
  return boot.tv_sec * 1000LL + boot.tv_nsec / 1000000 - start_ms;
}

}  // namespace orbilane
