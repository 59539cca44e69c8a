/*
 * Round-trips a pixel buffer through encode_png and the test decoder, and checks that a buffer
 * without pixels encodes to no bytes.
 */
#include "icon/png.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/png_file.h"

namespace orbilane {
namespace {

TEST(EncodePng, DecodesToTheSamePixelsAlphaIncluded) {
  PixelBuffer image(37, 5);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // The cast keeps the value modulo 256: i = 40 gives 280 + 13 = 293, stored as 37.
    image.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 3);
  }
  const PixelBuffer decoded = testing::decode_png(encode_png(image));
  EXPECT_EQ(decoded.width, 37u);
  EXPECT_EQ(decoded.height, 5u);
  EXPECT_TRUE(decoded.pixels == image.pixels);
}

TEST(EncodePng, AnEmptyImageHasNoFile) {
  EXPECT_TRUE(encode_png(PixelBuffer(0, 4)).empty());
  EXPECT_TRUE(encode_png(PixelBuffer(4, 0)).empty());
}

}  // namespace
}  // namespace orbilane
