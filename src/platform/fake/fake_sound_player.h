// A sound player for tests: records when each play starts and ends, from any
// thread, and gives a set answer.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound_player.h"

namespace orbilane {

class FakeSoundPlayer final : public SoundPlayer {
 public:
  PlayOutcome answer = PlayOutcome::played;
  // Runs between the start and the end of each play (a test may block there).
  std::function<void(const std::filesystem::path&)> while_playing;

  PlayOutcome play(const std::filesystem::path& file) override {
    const PlayOutcome outcome = answer;
    record("start " + file.filename().string(), file);
    if (while_playing) while_playing(file);
    // The last touch of this object: a test that saw the end may destroy it.
    record("end " + file.filename().string(), file);
    return outcome;
  }

  // "start <file name>" and "end <file name>", in the order they happened.
  std::vector<std::string> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // The full paths played, in order.
  std::vector<std::filesystem::path> played() const {
    std::lock_guard lock(mutex_);
    return played_;
  }

 private:
  void record(std::string event, const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    if (event.starts_with("start")) played_.push_back(file);
    events_.push_back(std::move(event));
  }

  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<std::filesystem::path> played_;
};

}  // namespace orbilane
