// Starting the application when the user logs in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orbilane {

// A per-user entry that starts `executable` (with no arguments) at login.
struct LaunchEntry {
  std::string name;
  std::filesystem::path executable;
};

class LoginItems {
 public:
  virtual ~LoginItems() = default;
  // Registers (or unregisters) the application with the system's own
  // login-item facility. Nothing on success, or why it did not happen
  // (including: the system has no such facility).
  virtual std::optional<std::string> register_with_system(bool enable) = 0;
  // Writes, creating or replacing, the per-user launch entry. Nothing on
  // success or the system's error text.
  virtual std::optional<std::string> write_launch_entry(const LaunchEntry& entry) = 0;
  // Removes the launch entry named `name`; a missing entry is no error.
  virtual std::optional<std::string> remove_launch_entry(const std::string& name) = 0;
};

// The running system's facility: on Linux there is no system registration,
// and the launch entry is an XDG autostart desktop file.
LoginItems& system_login_items();

}  // namespace orbilane
