// PNG encoding of a pixel buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "icon/pixel_buffer.h"

namespace orbilane {

// The PNG file content (8-bit RGBA); empty if the encoder fails.
std::vector<std::uint8_t> encode_png(const PixelBuffer& image);

}  // namespace orbilane
