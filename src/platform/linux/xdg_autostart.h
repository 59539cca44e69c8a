// Launch at login on Linux: an XDG autostart desktop entry,
// $XDG_CONFIG_HOME/autostart/<name in lower case>.desktop.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/login_item.h"

namespace orbilane {

class XdgAutostart final : public LoginItems {
 public:
  // Without a folder, the user's autostart folder is looked up at each call.
  explicit XdgAutostart(std::optional<std::filesystem::path> folder = std::nullopt)
      : folder_(std::move(folder)) {}

  Result<void> register_with_system(bool enable) override;
  Result<void> write_launch_entry(const LaunchEntry& entry) override;
  Result<void> remove_launch_entry(const std::string& name) override;

 private:
  Result<std::filesystem::path> autostart_folder() const;

  std::optional<std::filesystem::path> folder_;
};

// The desktop entry's text for `entry`.
std::string autostart_desktop_entry(const LaunchEntry& entry);

// `argument` as one word of an Exec value: quoted by the desktop-entry rules
// when it holds a reserved character, "%" doubled, then escaped as a
// key-file string, so the desktop's launcher reads back exactly `argument`.
std::string desktop_exec_word(std::string_view argument);

}  // namespace orbilane
