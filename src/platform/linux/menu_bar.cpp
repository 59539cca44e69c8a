#include "platform/menu_bar.h"

namespace orbilane {
namespace {

// Linux panels have no camera housing to work around, so the estimate is the
// width a full ticker comfortably fits in.
class LinuxMenuBar final : public MenuBar {
 public:
  float menu_bar_width() const override { return 520.0f; }
};

}  // namespace

const MenuBar& system_menu_bar() {
  static const LinuxMenuBar menu_bar;
  return menu_bar;
}

}  // namespace orbilane
