// Stand-in commands for tests: shell scripts placed first on PATH that record
// how they were called, and a scoped environment variable.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/cli_runner.h"

namespace orbilane::testing {

// Sets (or, with nothing, unsets) an environment variable while it lives.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

inline void write_executable(const std::filesystem::path& path, const std::string& text) {
  write_text_file(path, text);
  ::chmod(path.c_str(), 0755);
}

// A command `name` in `dir` that appends one record to `log` (its name, then
// each argument) and then runs `then` (shell text, "exit 0" by default).
// Records end with \036 and fields are separated by \037, so any argument,
// newlines included, comes back exactly.
inline void write_recording_stub(const std::filesystem::path& dir, const std::string& name,
                                 const std::filesystem::path& log,
                                 const std::string& then = "exit 0") {
  write_executable(dir / name, "#!/bin/sh\n{ printf '%s' '" + name +
                                   "'; for a in \"$@\"; do printf '\\037%s' \"$a\"; done; "
                                   "printf '\\036'; } >> '" +
                                   log.string() + "'\n" + then + "\n");
}

// The records of a log written by recording stubs: each is the command's
// name followed by its arguments.
inline std::vector<std::vector<std::string>> read_records(const std::filesystem::path& log) {
  std::vector<std::vector<std::string>> records;
  const auto text = read_text_file(log);
  std::vector<std::string> fields{""};
  for (const char c : text) {
    if (c == '\036') {
      records.push_back(fields);
      fields = {""};
    } else if (c == '\037') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return records;
}

}  // namespace orbilane::testing
