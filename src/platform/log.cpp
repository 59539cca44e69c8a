#include "platform/log.h"

#include <mutex>
#include <utility>

namespace orbilane {
namespace {

struct SinkSlot {
  std::mutex mutex;
  std::shared_ptr<LogSink> sink;
};

SinkSlot& sink_slot() {
  // Never destroyed: threads that outlive main may still log on their way out.
  static auto* slot = new SinkSlot;
  return *slot;
}

std::shared_ptr<LogSink> current_sink() {
  SinkSlot& slot = sink_slot();
  const std::lock_guard lock(slot.mutex);
  return slot.sink;
}

}  // namespace

std::shared_ptr<LogSink> set_log_sink(std::shared_ptr<LogSink> sink) {
  SinkSlot& slot = sink_slot();
  const std::lock_guard lock(slot.mutex);
  return std::exchange(slot.sink, std::move(sink));
}

void log_record(LogLevel level, std::string_view target, std::string_view message) {
  // The lock is not held while writing, so a sink may take its time and a
  // record written from the crash hook cannot deadlock against a replacement.
  if (const auto sink = current_sink()) sink->write(level, target, message);
}

}  // namespace orbilane
