// A ticker strip for tests: records where and what it showed.
#pragma once

#include <optional>
#include <vector>

#include "platform/ticker_strip.h"

namespace orbilane {

// Each show() appends the size and corner it was given and marks the strip visible, while hide()
// counts its calls, repeated ones included; a test sets areas beforehand and reads the other
// fields afterwards.
class FakeTickerStrip final : public TickerStrip {
 public:
  struct Shown {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ScreenPoint position;
  };

  void show(const RgbaImageView& image, ScreenPoint position) override {
    // The pixels are not recorded.
    shows.push_back({image.width, image.height, position});
    visible = true;
  }
  void hide() override {
    ++hides;
    visible = false;
  }
  std::vector<ScreenRect> work_areas() const override { return areas; }

  std::vector<ScreenRect> areas{{0, 0, 1920, 1080}};
  std::vector<Shown> shows;
  int hides = 0;
  bool visible = false;
};

}  // namespace orbilane
