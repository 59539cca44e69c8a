// Text drawing on any bytes, at a position and size taken from the input,
// with the system's fonts: no fault, and nothing drawn outside the buffer
// (a sentinel row below it stays untouched).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_check.h"
#include "icon/font_set.h"
#include "icon/text.h"

namespace {

// A signed 16-bit value of the input in steps of 1/`steps_per_pixel`.
float float_at(const std::uint8_t* data, float steps_per_pixel) {
  std::int16_t raw = 0;
  std::memcpy(&raw, data, sizeof raw);
  return static_cast<float>(raw) / steps_per_pixel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orbilane;
  if (size < 7) return 0;
  const float x = float_at(data, 16.0f);
  const float baseline = float_at(data + 2, 16.0f);
  // The program draws text a few dozen pixels high; sizes within ±256 px
  // cover that with room, and stay fast enough to fuzz in volume (a glyph of
  // 2,000 px takes milliseconds to rasterise).
  const float text_size = float_at(data + 4, 128.0f);
  const bool bold = data[6] % 2 == 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 7), size - 7);

  constexpr std::uint32_t WIDTH = 48;
  constexpr std::uint32_t HEIGHT = 24;
  // One more row than the drawing is told about, kept zero as a sentinel.
  PixelBuffer buffer(WIDTH, HEIGHT + 1);
  buffer.height = HEIGHT;
  draw_text(buffer, default_font_set(), bold, 0xFFFFFF, text, x, baseline, text_size);
  for (std::uint32_t column = 0; column < WIDTH; ++column) {
    buffer.height = HEIGHT + 1;
    FUZZ_CHECK(buffer.at(column, HEIGHT)[3] == 0);
  }
  return 0;
}
