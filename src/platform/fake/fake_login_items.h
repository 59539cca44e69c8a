// Login items for tests: records every call and gives set answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/login_item.h"

namespace orbilane {

class FakeLoginItems final : public LoginItems {
 public:
  // Answers; nothing means success.
  std::optional<std::string> system_answer = std::string("no system registration");
  std::optional<std::string> write_answer;
  std::optional<std::string> remove_answer;

  std::vector<bool> system_calls;
  std::vector<LaunchEntry> written;
  std::vector<std::string> removed;

  std::optional<std::string> register_with_system(bool enable) override {
    system_calls.push_back(enable);
    return system_answer;
  }
  std::optional<std::string> write_launch_entry(const LaunchEntry& entry) override {
    written.push_back(entry);
    return write_answer;
  }
  std::optional<std::string> remove_launch_entry(const std::string& name) override {
    removed.push_back(name);
    return remove_answer;
  }
};

}  // namespace orbilane
