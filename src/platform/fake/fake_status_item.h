// A status item for tests: records what it was given.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/status_item.h"

namespace orbilane {

class FakeStatusItem final : public StatusItem {
 public:
  struct Icon {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The sides of the square forms that came with it.
    std::vector<std::uint32_t> squares;
  };

  bool accept_icons = true;
  bool is_hosted = true;
  std::vector<Icon> icons;
  std::vector<std::string> titles;
  std::vector<std::string> labels_beside;
  // "title\nbody" of each tooltip given.
  std::vector<std::string> tooltips;
  std::vector<std::string> menu_tickers;
  std::array<bool, TRAY_MENU_ITEM_COUNT> checked{};
  // The labels given after the item was made (empty: the first one stands).
  std::array<std::string, TRAY_MENU_ITEM_COUNT> menu_labels{};

  bool set_icon(const RgbaImageView& image, std::span<const RgbaImageView> squares) override {
    if (!accept_icons) return false;
    Icon icon{image.width, image.height, {}};
    for (const RgbaImageView& square : squares) icon.squares.push_back(square.width);
    icons.push_back(std::move(icon));
    return true;
  }
  void set_title(const std::string& title) override { titles.push_back(title); }
  void set_label(const std::string& label) override { labels_beside.push_back(label); }
  void set_tooltip(const std::string& title, const std::string& body) override {
    tooltips.push_back(title + "\n" + body);
  }
  void set_menu_ticker(const std::string& text) override { menu_tickers.push_back(text); }
  void set_menu_checked(TrayMenuItem item, bool on) override {
    checked[static_cast<std::size_t>(item)] = on;
  }
  void set_menu_label(TrayMenuItem item, const std::string& label) override {
    menu_labels[static_cast<std::size_t>(item)] = label;
  }
  bool hosted() const override { return is_hosted; }
  // Pushes of any kind so far.
  std::size_t pushes() const { return icons.size() + titles.size() + tooltips.size(); }
};

}  // namespace orbilane
