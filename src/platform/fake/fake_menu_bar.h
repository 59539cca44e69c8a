// A menu bar for tests, as wide as the test says.
#pragma once

#include "platform/menu_bar.h"

namespace orbilane {

class FakeMenuBar final : public MenuBar {
 public:
  float width = 520.0f;

  float menu_bar_width() const override { return width; }
};

}  // namespace orbilane
