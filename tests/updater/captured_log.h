// Captures what the updater logs, as "<level> <message>" lines.
#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>
#include <string>
#include <vector>

#include "updater/updater_log.h"

namespace orbilane::testing {

// Puts a logger that writes into a string stream in place of the one registered under
// kUpdaterLogTarget, and hands the collected text back split into lines. The constructor installs
// it and the destructor drops the name again, so capturing lasts exactly as long as the object.
class CapturedUpdaterLog {
 public:
  CapturedUpdaterLog() {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(text_);
    sink->set_pattern("%l %v");
    // spdlog throws when a name is registered twice, so an earlier logger has to go first.
    spdlog::drop(std::string(kUpdaterLogTarget));
    spdlog::register_logger(std::make_shared<spdlog::logger>(std::string(kUpdaterLogTarget), sink));
  }
  ~CapturedUpdaterLog() { spdlog::drop(std::string(kUpdaterLogTarget)); }
  CapturedUpdaterLog(const CapturedUpdaterLog&) = delete;
  CapturedUpdaterLog& operator=(const CapturedUpdaterLog&) = delete;

  std::vector<std::string> lines() const {
    std::vector<std::string> lines;
    std::istringstream in(text_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::ostringstream text_;
};

}  // namespace orbilane::testing
