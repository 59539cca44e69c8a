// Draws the application's icon, the Sun's planet badge as the status item
// shows it before the day is known, at the sizes of the hicolor icon theme:
// <output>/<n>x<n>/apps/orbilane.png. Run at build time, so the installed
// icons always come from the program's own badge code.
#include <cstdio>
#include <filesystem>
#include <string>

#include "hora/planet.h"
#include "icon/font_set.h"
#include "icon/pixel_buffer.h"
#include "icon/planet_badge.h"
#include "icon/png.h"
#include "platform/atomic_file.h"

namespace {

constexpr unsigned kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// The badge fills the square as the 32-pixel lord icon does (radius 14.4).
constexpr float kRadiusOfSide = 14.4f / 32.0f;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path output = argv[1];
  for (const unsigned size : kSizes) {
    orbilane::PixelBuffer image(size, size);
    const float centre = static_cast<float>(size) / 2.0f;
    orbilane::draw_planet_symbol(image, orbilane::default_font_set(), orbilane::Planet::sun,
                                 {centre, centre}, static_cast<float>(size) * kRadiusOfSide);
    const auto png = orbilane::encode_png(image);
    const std::string side = std::to_string(size);
    const auto folder = output / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto error = png.empty() ? std::optional<std::string>("cannot encode the image")
                                   : orbilane::write_file_atomically(folder / "orbilane.png", png);
    if (ec || error) {
      std::fprintf(stderr, "%s: %s\n", (folder / "orbilane.png").c_str(),
                   ec ? ec.message().c_str() : error->c_str());
      return 1;
    }
  }
  return 0;
}
