#include "main/logging.h"

#include <fcntl.h>
#include <unistd.h>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>
#include <array>
#include <string>
#include <system_error>

#include "main/crash_hook.h"

namespace orbilane {
namespace {

constexpr std::string_view kProgramTarget = "orbilane";
constexpr std::string_view kUpdaterTarget = "orbilane::updater";

// spdlog only spells levels in lower case ("warning"); the log wants
// ERROR, WARN and INFO.
class UpperCaseLevel final : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& message, const std::tm&,
              spdlog::memory_buf_t& dest) override {
    static constexpr std::array<std::string_view, 7> names{"TRACE", "DEBUG", "INFO", "WARN",
                                                           "ERROR", "FATAL", "OFF"};
    const auto name = names[static_cast<std::size_t>(message.level)];
    dest.append(name.data(), name.data() + name.size());
  }
  std::unique_ptr<custom_flag_formatter> clone() const override {
    return std::make_unique<UpperCaseLevel>();
  }
};

std::unique_ptr<spdlog::formatter> line_formatter() {
  auto formatter =
      std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::utc, "\n");
  formatter->add_flag<UpperCaseLevel>('*').set_pattern("%H:%M:%S [%*] %v");
  return formatter;
}

std::filesystem::path log_path(const std::filesystem::path& dir) {
  return dir / "orbilane.log";
}

}  // namespace

void rotate_log(const std::filesystem::path& dir) {
  std::error_code ec;
  const auto path = log_path(dir);
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size <= kLogRotationBytes) return;
  std::filesystem::rename(path, dir / "orbilane.log.old", ec);
}

bool start_logging(const std::filesystem::path& dir) {
  // Until a file logger exists, records go nowhere (spdlog's own default
  // would print them on the terminal).
  spdlog::set_default_logger(std::make_shared<spdlog::logger>(
      std::string(kProgramTarget), std::make_shared<spdlog::sinks::null_sink_mt>()));
  const auto path = log_path(dir);
  // Open it ourselves first: the file sink would create a missing folder,
  // and the crash hook needs a descriptor it can write from a signal handler.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::shared_ptr<spdlog::sinks::basic_file_sink_mt> sink;
  try {
    sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
  } catch (const spdlog::spdlog_ex&) {
    ::close(fd);
    return false;
  }
  sink->set_formatter(line_formatter());
  for (const auto target : {kProgramTarget, kUpdaterTarget}) {
    auto logger = std::make_shared<spdlog::logger>(std::string(target), sink);
    logger->set_level(spdlog::level::info);
    // Every record reaches the disk at once, so a crash loses nothing.
    logger->flush_on(spdlog::level::info);
    spdlog::drop(std::string(target));
    spdlog::register_logger(logger);
    if (target == kProgramTarget) spdlog::set_default_logger(logger);
  }
  spdlog::set_level(spdlog::level::info);
  set_crash_log_descriptor(fd);
  return true;
}

std::shared_ptr<spdlog::logger> logger_for(std::string_view target) {
  if (auto logger = spdlog::get(std::string(target))) return logger;
  static const auto silent =
      std::make_shared<spdlog::logger>("silent", std::make_shared<spdlog::sinks::null_sink_mt>());
  return silent;
}

}  // namespace orbilane
