// Runs the orbilane binary (or any program) as a user would, with a chosen
// environment, and collects what it printed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace orbilane::testing {

struct CliResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;
};

inline std::string read_text_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_text_file(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbilane-test-XXXXXX");
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Where the program's standard output goes: captured into CliResult::out
// (an empty path), into the given file (a device such as /dev/full), or
// nowhere, the descriptor closed ("-").
struct StandardOutput {
  std::string path;
};

// `env` replaces the whole environment (PATH is added from ours unless given).
inline CliResult run_program(const std::vector<std::string>& argv,
                             std::map<std::string, std::string> env,
                             const StandardOutput& standard_output = {}) {
  if (!env.count("PATH")) env["PATH"] = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  std::vector<std::string> env_strings;
  for (const auto& [key, value] : env) env_strings.push_back(key + "=" + value);
  std::vector<char*> envp;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (auto& s : args) argp.push_back(s.data());
  argp.push_back(nullptr);

  TempDir capture;
  const auto out_path = capture.path() / "out";
  const auto err_path = capture.path() / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (standard_output.path == "-") {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else {
    const std::string& path =
        standard_output.path.empty() ? out_path.string() : standard_output.path;
    posix_spawn_file_actions_addopen(&actions, 1, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  CliResult result;
  if (::posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = read_text_file(out_path);
  result.err = read_text_file(err_path);
  return result;
}

// Runs build/orbilane with HOME (and nothing else from our environment but
// PATH) pointing at `home`. Extra variables (TZ, XDG_CONFIG_HOME, LD_PRELOAD
// for faketime, ...) come in `env`.
inline CliResult run_orbilane(const std::vector<std::string>& args,
                              const std::filesystem::path& home,
                              std::map<std::string, std::string> env = {},
                              const StandardOutput& standard_output = {}) {
  std::vector<std::string> argv{ORBILANE_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  env["HOME"] = home.string();
  return run_program(argv, env, standard_output);
}

// Runs build/orbilane with its clock frozen by faketime at a present instant
// ("2026-03-05 10:00:00", UTC), so no test can straddle a minute boundary.
inline CliResult run_orbilane_at(const std::string& utc_instant,
                                 const std::vector<std::string>& args,
                                 const std::filesystem::path& home) {
  std::vector<std::string> argv{ORBILANE_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  // libfaketime preloaded directly: the faketime wrapper names a semaphore
  // after its process id and fails when one left by an earlier, killed run
  // has that name. A sanitizer build must not insist on coming first.
  return run_program(argv, {{"HOME", home.string()},
                            {"TZ", "UTC"},
                            {"LD_PRELOAD", "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"},
                            {"FAKETIME", utc_instant},
                            {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}});
}

// The configuration folder of a HOME without XDG_CONFIG_HOME.
inline std::filesystem::path config_dir_of(const std::filesystem::path& home) {
  return home / ".config" / "orbilane";
}

}  // namespace orbilane::testing
