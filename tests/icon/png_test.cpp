#include "icon/png.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>

namespace orbilane {
namespace {

TEST(EncodePng, DecodesToTheSamePixelsAlphaIncluded) {
  PixelBuffer image(37, 5);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 3);
  }
  const std::vector<std::uint8_t> png = encode_png(image);
  ASSERT_FALSE(png.empty());
  int w = 0, h = 0, channels = 0;
  std::uint8_t* decoded =
      stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(w, 37);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(channels, 4);
  const bool same = std::equal(image.pixels.begin(), image.pixels.end(), decoded);
  stbi_image_free(decoded);
  EXPECT_TRUE(same);
}

TEST(EncodePng, AnEmptyImageHasNoFile) {
  EXPECT_TRUE(encode_png(PixelBuffer(0, 4)).empty());
  EXPECT_TRUE(encode_png(PixelBuffer(4, 0)).empty());
}

}  // namespace
}  // namespace orbilane
