// Facts about, and the end of, the running process.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace orbilane {

// The absolute path of the running program's executable as the system
// reports it, or the system's error text.
std::variant<std::filesystem::path, std::string> running_executable_path();

// Ends the process at once with `status`: no destructors or exit handlers
// run, so threads still working cannot trip over torn-down globals. Buffered
// C streams (the log among them) are flushed first.
[[noreturn]] void exit_process_now(int status);

}  // namespace orbilane
