// The log for tests: while a CapturedLog lives it takes the place of the
// installed sink and keeps every record, of any level, as one line
// "<target> [<LEVEL>] <message>".
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace orbilane {

class CapturedLog {
 public:
  CapturedLog() : previous_(set_log_sink(recorder_)) {}
  ~CapturedLog() { set_log_sink(previous_); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  std::vector<std::string> lines() const { return recorder_->lines(); }

 private:
  class Recorder final : public LogSink {
   public:
    void write(LogLevel level, std::string_view target, std::string_view message) override {
      const std::lock_guard lock(mutex_);
      lines_.push_back(std::string(target) + " [" + std::string(log_level_name(level)) + "] " +
                       std::string(message));
    }
    std::vector<std::string> lines() const {
      const std::lock_guard lock(mutex_);
      return lines_;
    }

   private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
  };

  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
  std::shared_ptr<LogSink> previous_;
};

}  // namespace orbilane
