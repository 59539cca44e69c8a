// A window for tests: records the calls and tracks whether it is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/window_control.h"

namespace orbilane {

class FakeWindowControl final : public WindowControl {
 public:
  std::vector<std::string> calls;
  bool is_shown = true;

  void raise() override {
    calls.push_back("raise");
    is_shown = true;
  }
  void lower() override {
    calls.push_back("lower");
    is_shown = false;
  }
  void minimise() override {
    calls.push_back("minimise");
    is_shown = false;
  }
  bool shown() const override { return is_shown; }
};

}  // namespace orbilane
