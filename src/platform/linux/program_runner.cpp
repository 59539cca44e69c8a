#include "platform/program_runner.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace orbilane {
namespace {

std::variant<int, std::string> spawn_and_wait(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::string("no program given");
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const auto& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  pid_t pid = 0;
  const int spawn_error =
      ::posix_spawnp(&pid, argv[0].c_str(), nullptr, nullptr, pointers.data(), environ);
  if (spawn_error != 0) return std::string(std::strerror(spawn_error));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::string(std::strerror(errno));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SystemProgramRunner final : public ProgramRunner {
 public:
  std::variant<ProcessOutput, std::string> run_capturing(
      const std::vector<std::string>& argv) override {
    return orbilane::run_capturing(argv);
  }
  std::variant<int, std::string> run_waiting(const std::vector<std::string>& argv) override {
    return spawn_and_wait(argv);
  }
  std::optional<std::string> start_detached(const std::vector<std::string>& argv) override {
    return spawn_detached(argv);
  }
};

}  // namespace

ProgramRunner& system_program_runner() {
  static SystemProgramRunner runner;
  return runner;
}

}  // namespace orbilane
