// The program's log. Everything that logs calls log_info, log_warn or
// log_error with a target and a finished message; where the records go is
// the installed sink's business: the log file in the configuration folder
// (start_logging), a recording sink in tests, or nowhere.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace orbilane {

// In increasing severity; the log file keeps Info and above.
enum class LogLevel : std::uint8_t { trace, debug, info, warn, error };

// As a log line spells the level.
inline constexpr std::array<std::string_view, 5> LOG_LEVEL_NAMES{"TRACE", "DEBUG", "INFO", "WARN",
                                                                 "ERROR"};
constexpr std::string_view log_level_name(LogLevel level) {
  return LOG_LEVEL_NAMES[static_cast<std::size_t>(level)];
}

// Targets name the part of the program a record comes from. They are not
// written to the file, but a sink may tell records apart by them.
inline constexpr std::string_view PROGRAM_LOG_TARGET = "orbilane";
inline constexpr std::string_view UPDATER_LOG_TARGET = "orbilane::updater";

class LogSink {
 public:
  virtual ~LogSink() = default;
  // Called from any thread; each record must come out whole.
  virtual void write(LogLevel level, std::string_view target, std::string_view message) = 0;
};

// Makes `sink` the process-wide destination (nullptr: records go nowhere,
// the state before start_logging) and returns the one it replaces.
std::shared_ptr<LogSink> set_log_sink(std::shared_ptr<LogSink> sink);

void log_record(LogLevel level, std::string_view target, std::string_view message);
inline void log_info(std::string_view target, std::string_view message) {
  log_record(LogLevel::info, target, message);
}
inline void log_warn(std::string_view target, std::string_view message) {
  log_record(LogLevel::warn, target, message);
}
inline void log_error(std::string_view target, std::string_view message) {
  log_record(LogLevel::error, target, message);
}

// ---- the log file: orbilane.log in the configuration folder

inline constexpr std::uintmax_t LOG_ROTATION_BYTES = 2097152;

// Renames orbilane.log to orbilane.log.old when it is larger than 2 MiB.
// Errors are ignored.
void rotate_log(const std::filesystem::path& dir);

// Opens orbilane.log for appending (the folder is not created) and installs
// a sink that writes "HH:MM:SS [LEVEL] message" lines, the time of day in
// UTC, for records of level Info and above, each flushed at once. On failure
// nothing is installed and logging stays off. Returns whether logging is on.
bool start_logging(const std::filesystem::path& dir);

// The log file's descriptor, for a signal handler that cannot use the sink
// (async-signal-safe); -1 while logging is off.
int log_file_descriptor();

}  // namespace orbilane
