// The log file in the configuration folder: rotation at start, the process-wide
// logger, and the line format "HH:MM:SS [LEVEL] message" in UTC.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace spdlog {
class logger;
}

namespace orbilane {

inline constexpr std::uintmax_t kLogRotationBytes = 2097152;

// Renames orbilane.log to orbilane.log.old when it is larger than 2 MiB.
// Errors are ignored.
void rotate_log(const std::filesystem::path& dir);

// Opens orbilane.log for appending (the folder is not created) and installs
// the process-wide loggers "orbilane" (the default) and "orbilane::updater".
// On failure logging stays off. Returns whether logging is on.
bool start_logging(const std::filesystem::path& dir);

// A logger named `target` sharing the log file, or a logger that drops
// everything when logging is off.
std::shared_ptr<spdlog::logger> logger_for(std::string_view target);

}  // namespace orbilane
