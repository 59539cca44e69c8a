// Reading back the PNG files the image modes write.
#pragma once

#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "icon/pixel_buffer.h"

namespace orbilane::testing {

// The RGBA pixels of a PNG file's content; an empty buffer when it does not
// decode.
inline PixelBuffer decode_png(std::span<const std::uint8_t> png) {
  int w = 0, h = 0, channels = 0;
  std::uint8_t* pixels =
      stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
  if (pixels == nullptr) return {};
  PixelBuffer image(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
  std::copy(pixels, pixels + image.pixels.size(), image.pixels.begin());
  stbi_image_free(pixels);
  return image;
}

inline PixelBuffer read_png_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  return decode_png(bytes);
}

}  // namespace orbilane::testing
