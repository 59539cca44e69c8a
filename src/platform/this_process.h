// Facts about, and the end of, the running process.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace orbilane {

// The absolute path of the running program's executable as the system
// reports it, or the system's error text.
Result<std::filesystem::path> running_executable_path();

// The system names a program file that was replaced or removed since the
// program started (a reinstall while it runs) with " (deleted)" appended; the
// path it was started from, when a file is there again, is the one to name
// (in the autostart entry, for instance).
std::filesystem::path path_of_replaced_executable(const std::filesystem::path& reported);

// Replaces the running program with `program`, handing it `argv` (ended by
// a null pointer) and the environment as they are. Returns only when that
// fails, with the system's error text.
std::string replace_process_with(const std::filesystem::path& program, char** argv);

// Ends the process at once with `status`: no destructors or exit handlers
// run, so threads still working cannot trip over torn-down globals. Buffered
// C streams (the log among them) are flushed first.
[[noreturn]] void exit_process_now(int status);

// Milliseconds since the process started, from the kernel's record of it;
// nothing when the record cannot be read.
std::optional<long long> milliseconds_since_process_start();

// Makes sure descriptors 0, 1 and 2 are taken before anything else opens a
// file. A standard stream the process was started without is held by
// /dev/null opened for reading only, so that the next file opened cannot
// land on it (printed output would go into the settings or the log) and a
// write to it still fails, as writing to a closed stream does.
void reserve_standard_streams();

// Writes all of `bytes` to standard output (descriptor 1), or gives the
// system's error text, for example on a full disk or a closed stream. A
// pipe whose reader has gone (EPIPE, with SIGPIPE ignored) is a failure of
// kind `reader_gone`: for a mode feeding a status bar, the normal end.
Result<void> write_standard_output(std::string_view bytes);

}  // namespace orbilane
