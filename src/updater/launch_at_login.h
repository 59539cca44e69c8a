// Starting the application when the user logs in: the system's own
// login-item registration where there is one, otherwise a per-user launch
// entry.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/result.h"
#include "platform/login_item.h"

namespace orbilane {

inline constexpr std::string_view LAUNCH_ENTRY_NAME = "Orbilane";

// Registers or unregisters the program, or says why it could not. When the
// system registration fails the launch entry is written or removed instead,
// and only that outcome is reported.
Result<void> set_launch_at_login(bool enable);

using ExecutablePathLookup = std::function<Result<std::filesystem::path>()>;
Result<void> set_launch_at_login(bool enable, LoginItems& login_items,
                                 const ExecutablePathLookup& executable_path);

}  // namespace orbilane
