// Login items for tests: records every call and gives set answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/login_item.h"

namespace orbilane {

class FakeLoginItems final : public LoginItems {
 public:
  // Answers.
  Result<void> system_answer = Failure{"no system registration", FailureKind::unsupported};
  // A default `Result<void>` is a success, so unless a test sets otherwise only the system
  // registration fails.
  Result<void> write_answer;
  Result<void> remove_answer;

  std::vector<bool> system_calls;
  std::vector<LaunchEntry> written;
  // Names as asked for, whether or not they were ever written; a removal leaves `written`
  // untouched, so both lists keep the full history.
  std::vector<std::string> removed;

  Result<void> register_with_system(bool enable) override {
    system_calls.push_back(enable);
    return system_answer;
  }
  Result<void> write_launch_entry(const LaunchEntry& entry) override {
    written.push_back(entry);
    return write_answer;
  }
  Result<void> remove_launch_entry(const std::string& name) override {
    removed.push_back(name);
    return remove_answer;
  }
};

}  // namespace orbilane
