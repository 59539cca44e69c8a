// Writes the settings file on a thread of its own, so that a slow disk never
// holds up a frame: typing a time-zone name saves at every keystroke.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/app_settings.h"

namespace orbilane {

class SettingsSaver {
 public:
  using Write = std::function<void(const AppSettings&)>;

  // `write` runs on the saver's thread, one call at a time. When no thread
  // can be started, saves are written on the caller's thread instead.
  explicit SettingsSaver(Write write);
  // Calls finish().
  ~SettingsSaver();
  SettingsSaver(const SettingsSaver&) = delete;
  SettingsSaver& operator=(const SettingsSaver&) = delete;

  // Hands a copy over and returns. Copies that arrive while a write runs
  // replace each other: only the newest is written next, so the file always
  // ends with the last settings handed over.
  void save(const AppSettings& settings);

  // Writes what is still waiting and ends the thread; returns once the file
  // holds the last settings handed over, or the write has failed. Saves
  // after this are written on the caller's thread.
  void finish();

 private:
  void run();

  Write write_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<AppSettings> waiting_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace orbilane
