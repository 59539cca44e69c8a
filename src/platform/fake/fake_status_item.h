// A status item for tests: records what it was given.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/status_item.h"

namespace orbilane {

class FakeStatusItem final : public StatusItem {
 public:
  struct Icon {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
  };

  bool accept_icons = true;
  std::vector<Icon> icons;
  std::vector<std::string> titles;
  std::vector<std::string> tooltips;
  std::array<std::string, TRAY_MENU_ITEM_COUNT> labels;

  bool set_icon(const RgbaImageView& image) override {
    if (!accept_icons) return false;
    icons.push_back({image.width, image.height});
    return true;
  }
  void set_title(const std::string& title) override { titles.push_back(title); }
  void set_tooltip(const std::string& tooltip) override { tooltips.push_back(tooltip); }
  void set_menu_label(TrayMenuItem item, const std::string& label) override {
    labels[static_cast<std::size_t>(item)] = label;
  }
  // Pushes of any kind so far.
  std::size_t pushes() const { return icons.size() + titles.size() + tooltips.size(); }
};

}  // namespace orbilane
