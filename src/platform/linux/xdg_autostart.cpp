/*
 * Builds the text of a desktop entry that starts a program at login, and writes or removes it as a
 * file in the autostart folder. Writing goes from the folder lookup through creating the folder to
 * an atomic file write. Removal derives the same path from the name alone. The executable passes
 * through two layers of escaping, the Exec quoting rules first and the key-file rules over their
 * result.
 */
#include "platform/linux/xdg_autostart.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/config_dir.h"

namespace orbilane {
namespace {

constexpr std::string_view RESERVED = " \t\n\"'\\><~|&;$*?#()`";

bool needs_quotes(std::string_view argument) {
  // An empty argument needs quotes too, or the word would vanish from the command line.
  return argument.empty() || std::any_of(argument.begin(), argument.end(), [](char c) {
           return RESERVED.find(c) != std::string_view::npos ||
                  std::iscntrl(static_cast<unsigned char>(c));
         });
}

// The key-file layer below the Exec rules: backslash escapes for the
// characters a value cannot hold literally.
std::string key_file_escaped(std::string_view value) {
  std::string out;
  for (const char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  // Key-file readers skip blanks after the equals sign, so a leading space survives only as an
  // escape; later spaces can stay literal.
  if (!out.empty() && out.front() == ' ') out.replace(0, 1, "\\s");
  return out;
}

Result<std::filesystem::path> user_autostart_folder() {
  // The configuration folder is <XDG config home>/orbilane; autostart
  // entries live beside it.
  const auto config = config_dir();
  // The parent is taken as the config home only when the last component matches; otherwise the
  // entry would land beside some unrelated folder.
  if (config.filename() != "orbilane") {
    return Failure{"no home folder for autostart entries", FailureKind::missing};
  }
  return config.parent_path() / "autostart";
}

std::string file_name_of(const std::string& name) {
  std::string lower = name;
  // Writing and removing both come through here, so names that differ only in ASCII case share one
  // file. The unsigned char parameter keeps std::tolower defined for bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower + ".desktop";
}

}  // namespace

std::string desktop_exec_word(std::string_view argument) {
  std::string word;
  if (needs_quotes(argument)) {
    word += '"';
    for (const char c : argument) {
      // These four stay special inside double quotes. The added backslash is doubled again by the
      // key-file layer: a$b becomes "a\$b" here and "a\\$b" in the file.
      if (c == '"' || c == '`' || c == '$' || c == '\\') word += '\\';
      word += c;
    }
    word += '"';
  } else {
    word = argument;
  }
  std::string with_percent;
  for (const char c : word) {
    with_percent += c;
    if (c == '%') with_percent += '%';  // "%" starts a field code
  }
  return key_file_escaped(with_percent);
}

std::string autostart_desktop_entry(const LaunchEntry& entry) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         key_file_escaped(entry.name) +
         "\n"
         "Icon=orbilane\n"
         "Exec=" +
         desktop_exec_word(entry.executable.string()) +
         "\n"
         // Once the program is removed (a package removal never touches home
         // folders), the session skips the entry instead of failing to start it.
         "TryExec=" +
         key_file_escaped(entry.executable.string()) +
         "\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

Result<std::filesystem::path> XdgAutostart::autostart_folder() const {
  if (folder_) return *folder_;
  return user_autostart_folder();
}

Result<void> XdgAutostart::register_with_system(bool) {
  return Failure{"no system login-item registration on Linux", FailureKind::unsupported};
}

Result<void> XdgAutostart::write_launch_entry(const LaunchEntry& entry) {
  const auto folder = autostart_folder();
  if (!folder) return folder.failure();
  const std::filesystem::path& dir = *folder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return Failure{ec.message()};
  const auto text = autostart_desktop_entry(entry);
  return write_file_atomically(dir / file_name_of(entry.name),
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

Result<void> XdgAutostart::remove_launch_entry(const std::string& name) {
  const auto folder = autostart_folder();
  if (!folder) return folder.failure();
  std::error_code ec;
  // A missing file leaves ec clear, so removing twice succeeds.
  std::filesystem::remove(*folder / file_name_of(name), ec);
  if (ec) return Failure{ec.message()};
  return {};
}

LoginItems& system_login_items() {
  static XdgAutostart autostart;
  return autostart;
}

}  // namespace orbilane
