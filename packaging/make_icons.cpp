// Draws the program's icon at the sizes of the hicolor icon theme:
// <output>/<n>x<n>/apps/orbilane.png. Run at build time, so the installed
// icons always come from the program's own badge code.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "icon/pixel_buffer.h"
#include "icon/png.h"
#include "icon/status_icon.h"
#include "platform/atomic_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path output = argv[1];
  for (const std::uint32_t size : orbilane::PROGRAM_ICON_SIZES) {
    const auto png = orbilane::encode_png(orbilane::program_icon(size));
    const std::string side = std::to_string(size);
    const auto folder = output / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const orbilane::Result<void> written =
        png.empty() ? orbilane::Failure{"cannot encode the image"}
                    : orbilane::write_file_atomically(folder / "orbilane.png", png);
    if (ec || !written) {
      std::fprintf(stderr, "%s: %s\n", (folder / "orbilane.png").c_str(),
                   ec ? ec.message().c_str() : written.failure().message.c_str());
      return 1;
    }
  }
  return 0;
}
