#include "updater/updater_log.h"

#include <spdlog/spdlog.h>

#include <string>

namespace orbilane {

std::shared_ptr<spdlog::logger> updater_logger() {
  if (auto logger = spdlog::get(std::string(kUpdaterLogTarget))) return logger;
  // A logger without sinks writes nowhere.
  static const auto silent = std::make_shared<spdlog::logger>("orbilane::updater (off)");
  return silent;
}

}  // namespace orbilane
