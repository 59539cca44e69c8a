#include "updater/launch_at_login.h"

#include <system_error>

#include "platform/program_layout.h"
#include "platform/this_process.h"

namespace orbilane {

Result<void> set_launch_at_login(bool enable, LoginItems& login_items,
                                 const ExecutablePathLookup& executable_path) {
  // The reason the system refused is dropped: the launch entry's outcome is
  // what counts from here on.
  if (login_items.register_with_system(enable)) return {};

  const auto found = executable_path();
  if (!found) return found.failure();
  const std::filesystem::path& executable = *found;
  if (!enable) return login_items.remove_launch_entry(std::string(LAUNCH_ENTRY_NAME));

  std::error_code ec;
  if (!std::filesystem::exists(executable, ec)) {
    return Failure{"app path doesn't exist: " + executable.string(), FailureKind::missing};
  }
  if (!executable.is_absolute()) {
    return Failure{"app path is not absolute: " + executable.string()};
  }
  return login_items.write_launch_entry({std::string(LAUNCH_ENTRY_NAME), executable});
}

Result<void> set_launch_at_login(bool enable) {
  // The entry names the program people run, not the window program that
  // the running application is.
  return set_launch_at_login(enable, system_login_items(), []() -> Result<std::filesystem::path> {
    const auto running = running_executable_path();
    if (!running) return running;
    return program_people_run(*running);
  });
}

}  // namespace orbilane
