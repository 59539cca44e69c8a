// Starting the application when the user logs in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/result.h"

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
  // login-item facility, or says why it did not happen (a failure of kind
  // `unsupported` when the system has no such facility).
  virtual Result<void> register_with_system(bool enable) = 0;
  // Writes, creating or replacing, the per-user launch entry, or gives the
  // system's error text.
  virtual Result<void> write_launch_entry(const LaunchEntry& entry) = 0;
  // Removes the launch entry named `name`; a missing entry is no error.
  virtual Result<void> remove_launch_entry(const std::string& name) = 0;
};

// The running system's facility: on Linux there is no system registration,
// and the launch entry is an XDG autostart desktop file.
LoginItems& system_login_items();

}  // namespace orbilane
