// The log file behind the log sink. This is the one place that sees spdlog:
// it is compiled in from its headers (no shared library to load at start),
// which is slow to compile, so no other file includes it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <atomic>
#include <string>
#include <system_error>

#include "platform/log.h"

namespace orbilane {
namespace {

std::atomic<int> log_fd{-1};

std::unique_ptr<spdlog::formatter> line_formatter() {
  return std::make_unique<spdlog::pattern_formatter>("%H:%M:%S %v", spdlog::pattern_time_type::utc,
                                                     "\n");
}

class FileLogSink final : public LogSink {
 public:
  explicit FileLogSink(std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file)
      : logger_("orbilane", std::move(file)) {
    // Every record reaches the disk at once, so a crash loses nothing.
    logger_.flush_on(spdlog::level::trace);
  }

  void write(LogLevel level, std::string_view, std::string_view message) override {
    if (level < LogLevel::info) return;
    // spdlog spells levels only in lower case ("warning"), so the capitals
    // of the line come with the message.
    const std::string line = "[" + std::string(log_level_name(level)) + "] " + std::string(message);
    logger_.info(spdlog::string_view_t(line.data(), line.size()));
  }

 private:
  spdlog::logger logger_;
};

std::filesystem::path log_path(const std::filesystem::path& dir) {
  return dir / "orbilane.log";
}

}  // namespace

void rotate_log(const std::filesystem::path& dir) {
  std::error_code ec;
  const auto path = log_path(dir);
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size <= LOG_ROTATION_BYTES) return;
  std::filesystem::rename(path, dir / "orbilane.log.old", ec);
}

bool start_logging(const std::filesystem::path& dir) {
  const auto path = log_path(dir);
  // Open it ourselves first: the file sink would create a missing folder,
  // and the crash hook needs a descriptor it can write from a signal handler.
  // O_NONBLOCK: a FIFO in the log's place must not hold up the start waiting
  // for a reader; only a regular file is taken as the log. The log names
  // places and times of the user's: it is the user's alone.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  if (info.st_uid == ::geteuid()) (void)::fchmod(fd, 0600);
  std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
  try {
    file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
  } catch (const spdlog::spdlog_ex&) {
    ::close(fd);
    return false;
  }
  file->set_formatter(line_formatter());
  set_log_sink(std::make_shared<FileLogSink>(std::move(file)));
  log_fd.store(fd);
  return true;
}

int log_file_descriptor() {
  return log_fd.load();
}

}  // namespace orbilane
