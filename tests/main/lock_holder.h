// Another copy of the application, as far as the single-instance lock can
// tell: the lock file held, with `content` written into it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace orbilane::testing {

class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& dir, const std::string& content = "") {
    std::filesystem::create_directories(dir);
    fd_ = ::open((dir / "orbilane.single_instance.lock").c_str(), O_RDWR | O_CREAT, 0666);
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(::write(fd_, content.data(), content.size()), ssize_t(content.size()));
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

}  // namespace orbilane::testing
