// The room the status item's text has in the menu bar.
#pragma once

namespace orbilane {

class MenuBar {
 public:
  virtual ~MenuBar() = default;
  // An estimate, in points, of the width the ticker text may take. Screens
  // with a camera housing leave only the area to its right.
  virtual float menu_bar_width() const = 0;
};

// The menu bar of the running system.
const MenuBar& system_menu_bar();

}  // namespace orbilane
