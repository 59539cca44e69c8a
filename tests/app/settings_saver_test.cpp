/*
 * Checks a saver that writes settings without making the caller wait: while one write is under
 * way, newer saves replace the one waiting, and destroying the saver first writes what is left.
 * The tests hold back or record writes through the callback. They read the result only after the
 * saver's scope has ended.
 */
#include "app/settings_saver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace orbilane {
namespace {

using ::testing::ElementsAre;

AppSettings in_zone(std::string zone) {
  AppSettings settings;
  settings.timezone = std::move(zone);
  return settings;
}

// A disk that takes as long as the test wants: each write waits until it is
// let through.
class SlowDisk {
 public:
  void write(const AppSettings& settings) {
    std::unique_lock lock(mutex_);
    started_.push_back(settings.timezone);
    changed_.notify_all();
    // wait gives up the mutex, so open() and wait_for_started() can run while a write is held
    // here. open_ is never reset, so later writes pass straight through.
    changed_.wait(lock, [this] { return open_; });
    written_.push_back(settings.timezone);
  }
  void wait_for_started(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_.size() >= count; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  std::vector<std::string> written() {
    std::lock_guard lock(mutex_);
    return written_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  std::vector<std::string> started_;
  std::vector<std::string> written_;
};

TEST(SettingsSaver, SavesReturnWhileTheDiskIsBusyAndTheLastOneWins) {
  SlowDisk disk;
  {
    SettingsSaver saver([&](const AppSettings& s) { disk.write(s); });
    saver.save(in_zone("A"));
    // Without this wait the saver might not have taken up A before As replaces it, and A would
    // then never be written.
    disk.wait_for_started(1);
    // The disk holds the first write; these return at once all the same.
    saver.save(in_zone("As"));
    saver.save(in_zone("Asi"));
    saver.save(in_zone("Asia"));
    disk.open();
  }
  EXPECT_THAT(disk.written(), ElementsAre("A", "Asia"));
}

TEST(SettingsSaver, WhatWaitsIsWrittenBeforeTheSaverGoes) {
  std::vector<std::string> written;
  {
    SettingsSaver saver([&](const AppSettings& s) { written.push_back(s.timezone); });
    saver.save(in_zone("Asia/Tokyo"));
  }
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back(), "Asia/Tokyo");
}

}  // namespace
}  // namespace orbilane
