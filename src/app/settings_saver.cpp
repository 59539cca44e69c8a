/*
 * Hands settings from save() to one writing thread through the single slot `waiting_`, where a
 * newer copy replaces an older one.
 */
#include "app/settings_saver.h"

#include <system_error>
#include <utility>

#include "platform/workers.h"

namespace orbilane {

SettingsSaver::SettingsSaver(Write write) : write_(std::move(write)) {
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
  }
}

SettingsSaver::~SettingsSaver() {
  finish();
}

void SettingsSaver::finish() {
  // A repeated call, such as the destructor's after finish(), returns here.
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SettingsSaver::save(const AppSettings& settings) {
  if (!thread_.joinable()) {
    write_(settings);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    waiting_ = settings;
  }
  wake_.notify_one();
}

void SettingsSaver::run() {
  name_this_thread("settings-saver");
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_ || stopping_; });
    // Tests the slot, not `stopping_`, so a copy still waiting at finish() is written before the
    // thread ends.
    if (!waiting_) return;
    const AppSettings next = *std::exchange(waiting_, std::nullopt);
    lock.unlock();
    write_(next);
    lock.lock();
  }
}

}  // namespace orbilane
