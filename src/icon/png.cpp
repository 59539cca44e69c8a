#include "icon/png.h"

#include <stb_image_write.h>

#include <limits>

namespace orbilane {
namespace {

void append(void* context, void* data, int size) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encode_png(const PixelBuffer& image) {
  constexpr auto max_int = static_cast<std::uint32_t>(std::numeric_limits<int>::max() / 4);
  if (image.width == 0 || image.height == 0 || image.width > max_int || image.height > max_int) {
    return {};
  }
  std::vector<std::uint8_t> out;
  const int w = static_cast<int>(image.width);
  const int h = static_cast<int>(image.height);
  if (stbi_write_png_to_func(append, &out, w, h, 4, image.pixels.data(), w * 4) == 0) return {};
  return out;
}

}  // namespace orbilane
