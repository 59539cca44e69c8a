/*
 * Works out the program's configuration folder and creates it as a separate step. The path comes
 * from the environment first, then from the user database, and finally falls back to the current
 * directory. Choosing the path creates nothing, so a caller about to write there needs
 * create_config_dir() first.
 */
#include "platform/config_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/unicode_text.h"

namespace orbilane {
namespace {

std::optional<std::string> utf8_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> home_from_user_database() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it has no fixed limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
    return std::nullopt;
  }
  // Copied because pw_dir points into the local buffer.
  return std::string(found->pw_dir);
}

}  // namespace

std::filesystem::path config_dir() {
  // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored.
  if (auto xdg = utf8_env("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
    return std::filesystem::path(*xdg) / "orbilane";
  }
  if (auto home = utf8_env("HOME")) return std::filesystem::path(*home) / ".config" / "orbilane";
  if (auto home = home_from_user_database()) {
    return std::filesystem::path(*home) / ".config" / "orbilane";
  }
  return ".";
}

std::error_code create_config_dir(const std::filesystem::path& dir) {
  std::error_code ec;
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
  if (ec) return ec;
  // Only the last folder gets mode 0700; missing parents get default permissions, and an existing
  // folder keeps its own.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::system_category()};
  // EEXIST is also reported when a plain file has that name.
  if (!std::filesystem::is_directory(dir, ec)) {
    return ec ? ec : std::make_error_code(std::errc::not_a_directory);
  }
  return {};
}

}  // namespace orbilane
