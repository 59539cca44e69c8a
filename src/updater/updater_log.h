// The updater's log records go to the logger with the target
// "orbilane::updater".
#pragma once

#include <memory>
#include <string_view>

#include <spdlog/logger.h>

namespace orbilane {

inline constexpr std::string_view kUpdaterLogTarget = "orbilane::updater";

// The process-wide logger of that name, or one that drops every record when
// logging is off (no such logger is registered).
std::shared_ptr<spdlog::logger> updater_logger();

}  // namespace orbilane
