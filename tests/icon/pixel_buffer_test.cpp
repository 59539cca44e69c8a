/*
 * Checks the pixel buffer and the routines that paint on it: solid rectangles, blending of single
 * pixels, soft-edged discs, and strokes along circles, arcs and lines. The painting tests start
 * from a fresh, fully transparent buffer and read pixels back, so an alpha of 0 means that a pixel
 * was not touched. Pixel (x, y) has its centre at (x + 0.5, y + 0.5) and y grows downwards; the
 * expected edge values depend on both.
 */
#include "icon/pixel_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

#include "icon/font_fixture.h"

namespace orbilane {
namespace {

using testing::opaque;
using testing::pixel;
using testing::Rgba;

TEST(PixelBuffer, StartsTransparentBlackWithFourBytesPerPixel) {
  const PixelBuffer buffer(5, 3);
  EXPECT_EQ(buffer.pixels.size(), 60u);
  EXPECT_TRUE(testing::all_zero(buffer));
}

TEST(FillRect, PaintsHalfOpenRangeOpaque) {
  PixelBuffer buffer(6, 6);
  fill_rect(buffer, 1, 2, 4, 5, 0x123456);
  for (std::uint32_t y = 0; y < 6; ++y) {
    for (std::uint32_t x = 0; x < 6; ++x) {
      // The end coordinates are excluded: x runs over 1 to 3 and y over 2 to 4, which paints 9
      // pixels.
      const bool inside = x >= 1 && x < 4 && y >= 2 && y < 5;
      EXPECT_EQ(pixel(buffer, x, y), (inside ? opaque(0x123456) : Rgba{0, 0, 0, 0}))
          << x << "," << y;
    }
  }
}

TEST(FillRect, StaysInsideTheBufferWhenAskedForMore) {
  PixelBuffer buffer(3, 2);
  fill_rect(buffer, 1, 0, 100, 100, 0xFFFFFF);
  EXPECT_EQ(pixel(buffer, 2, 1), opaque(0xFFFFFF));
  EXPECT_EQ(pixel(buffer, 0, 1), (Rgba{0, 0, 0, 0}));
}

// One blend with the pixel before and after it. The name becomes part of the test name, so it must
// be unique and use only letters, digits and underscores.
struct BlendCase {
  const char* name;
  Rgba before;
  float alpha;
  Rgb colour;
  Rgba after;
};

// GoogleTest calls this to describe a case. std::hex stays set on a stream, so std::dec has to
// come before the channels of the old pixel are printed.
void PrintTo(const BlendCase& c, std::ostream* os) {
  *os << c.alpha << " x #" << std::hex << std::setfill('0') << std::setw(6) << c.colour << std::dec
      << " on " << c.before;
}

class BlendPixel : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendPixel, ComposesSourceOverWithStraightAlpha) {
  const BlendCase& c = GetParam();
  PixelBuffer buffer(2, 2);
  std::uint8_t* p = buffer.at(1, 1);
  // The bytes are written directly, in the order red, green, blue, alpha, so that the starting
  // pixel does not depend on the blending under test.
  p[0] = c.before.r, p[1] = c.before.g, p[2] = c.before.b, p[3] = c.before.a;
  blend_pixel(buffer, 1, 1, c.alpha, c.colour);
  EXPECT_EQ(pixel(buffer, 1, 1), c.after);
}

// Every ordered comparison with NaN is false, so a check that only rejects small alphas would let
// it through.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// In the last case the new alpha is 0.25 x 255 + 0.75 x 128 = 159.75, which rounds to 160.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendPixel,
    ::testing::Values(
        BlendCase{
            "below_threshold_unchanged", {10, 20, 30, 40}, 0.0005f, 0xFFFFFF, {10, 20, 30, 40}},
        BlendCase{
            "exactly_threshold_unchanged", {10, 20, 30, 40}, 0.001f, 0xFFFFFF, {10, 20, 30, 40}},
        BlendCase{
            "full_alpha_writes_colour", {10, 20, 30, 40}, 1.0f, 0xAB12CD, {0xAB, 0x12, 0xCD, 255}},
        BlendCase{"alpha_above_one_clamped", {0, 0, 0, 0}, 7.0f, 0x010203, {1, 2, 3, 255}},
        BlendCase{"negative_alpha_skipped", {1, 2, 3, 4}, -1.0f, 0xFFFFFF, {1, 2, 3, 4}},
        BlendCase{"nan_alpha_skipped", {1, 2, 3, 4}, NaN, 0xFFFFFF, {1, 2, 3, 4}},
        // Onto transparent: the colour keeps its value, alpha 0.5 x 255 = 127.5 rounds up.
        BlendCase{"half_onto_transparent", {0, 0, 0, 0}, 0.5f, 0x336699, {0x33, 0x66, 0x99, 128}},
        // Black at half over opaque white: 127.5 rounds away from zero.
        BlendCase{
            "half_black_over_white", {255, 255, 255, 255}, 0.5f, 0x000000, {128, 128, 128, 255}},
        // d = 128/255, o = 0.25 + 0.75 d: red 255 x 0.75 d / o = 153.2, blue 255 x 0.25 / o =
        // 101.8.
        BlendCase{"quarter_over_half", {255, 0, 0, 128}, 0.25f, 0x0000FF, {153, 0, 102, 160}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlendPixelBounds, IgnoresCoordinatesOutsideTheBuffer) {
  PixelBuffer buffer(3, 3);
  // Each axis needs its own check: with rows of 3 pixels, (3, 0) has the same index as (0, 1), so
  // a check on the index alone would paint the wrong pixel.
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {-100, 100}}) {
    blend_pixel(buffer, x, y, 1.0f, 0xFFFFFF);
  }
  EXPECT_TRUE(testing::all_zero(buffer));
}

TEST(FillDisc, RadiusZeroPaintsOnlyPixelsWhoseCentreIsWithin065) {
  // The disc tests expect an alpha of radius + 0.65 - distance, limited to 0 and 1, where the
  // distance runs from the disc's centre to the pixel's centre.
  PixelBuffer buffer(10, 10);
  // Pixel (5, 5) has its centre at (5.5, 5.5), 0.3 away: alpha 0.35 -> 89.25 -> 89.
  // Pixel (4, 5) is 0.7 away and stays untouched.
  fill_disc(buffer, 0xFF0000, {5.2f, 5.5f}, 0.0f);
  EXPECT_EQ(pixel(buffer, 5, 5), (Rgba{255, 0, 0, 89}));
  std::size_t painted = 0;
  for (std::uint32_t y = 0; y < 10; ++y)
    for (std::uint32_t x = 0; x < 10; ++x) painted += pixel(buffer, x, y).a != 0;
  EXPECT_EQ(painted, 1u);
}

TEST(FillDisc, RadiusZeroOnAPixelCornerPaintsNothing) {
  PixelBuffer buffer(10, 10);
  fill_disc(buffer, 0xFF0000, {5.0f, 5.0f}, 0.0f);  // every pixel centre is 0.707 away
  EXPECT_TRUE(testing::all_zero(buffer));
}

TEST(FillDisc, InteriorOpaqueEdgeFadedOutsideUntouched) {
  PixelBuffer buffer(20, 20);
  fill_disc(buffer, 0x00FF00, {10.0f, 10.0f}, 5.0f);
  EXPECT_EQ(pixel(buffer, 10, 10), opaque(0x00FF00));
  EXPECT_EQ(pixel(buffer, 13, 10), opaque(0x00FF00));
  // Centre (15.5, 10.5) is 5.523 away: alpha 0.127 -> 32.46 -> 32.
  EXPECT_EQ(pixel(buffer, 15, 10), (Rgba{0, 255, 0, 32}));
  // This pixel's centre is 6.52 away, beyond 5 + 0.65.
  EXPECT_EQ(pixel(buffer, 16, 10).a, 0);
  EXPECT_EQ(pixel(buffer, 1, 1).a, 0);
}

TEST(FillDisc, ClipsAtTheBufferEdge) {
  PixelBuffer buffer(4, 4);
  fill_disc(buffer, 0xFFFFFF, {0.0f, 0.0f}, 3.0f);
  EXPECT_EQ(pixel(buffer, 0, 0), opaque(0xFFFFFF));
  EXPECT_EQ(pixel(buffer, 3, 3).a, 0);
}

TEST(Strokes, CircleIsARingWithAnEmptyMiddle) {
  PixelBuffer buffer(40, 40);
  stroke_circle(buffer, 0xFFFFFF, {20.0f, 20.0f}, 12.0f, 2.0f);
  // The ring covers distances of about 11 to 13. The three pixels below have centres 12.51 or
  // 11.51 away, about half a pixel off the middle of the stroke, so they are fully covered.
  EXPECT_EQ(pixel(buffer, 20, 20).a, 0);
  EXPECT_EQ(pixel(buffer, 32, 20), opaque(0xFFFFFF));  // angle 0
  EXPECT_EQ(pixel(buffer, 19, 8), opaque(0xFFFFFF));   // angle -pi/2 (top, y down)
  EXPECT_EQ(pixel(buffer, 7, 19), opaque(0xFFFFFF));   // angle pi
}

TEST(Strokes, ArcRunsFromStartToEndAngleWithYDown) {
  PixelBuffer buffer(40, 40);
  // A quarter from angle 0 (right) to pi/2 (down).
  stroke_arc(buffer, 0xFFFFFF, {20.0f, 20.0f}, 10.0f, 0.0f, 1.5707964f, 2.0f);
  EXPECT_EQ(pixel(buffer, 30, 20), opaque(0xFFFFFF));
  // This pixel's centre lies half a pixel to the left of the arc's end, so nearly opaque is all
  // that is asked.
  EXPECT_GT(pixel(buffer, 19, 30).a, 240);
  // With y pointing up, the quarter would have ended here instead.
  EXPECT_EQ(pixel(buffer, 19, 10).a, 0);  // top: outside the arc
  EXPECT_EQ(pixel(buffer, 10, 20).a, 0);  // left: outside the arc
}

TEST(Strokes, LineIncludesBothEnds) {
  PixelBuffer buffer(30, 10);
  stroke_line(buffer, 0xFFFFFF, {3.5f, 5.5f}, {25.5f, 5.5f}, 2.0f);
  EXPECT_EQ(pixel(buffer, 3, 5), opaque(0xFFFFFF));
  EXPECT_EQ(pixel(buffer, 25, 5), opaque(0xFFFFFF));
  EXPECT_EQ(pixel(buffer, 14, 5), opaque(0xFFFFFF));
  // The centre is 3 px past the end of the line, more than half the width of 2 and the soft edge.
  EXPECT_EQ(pixel(buffer, 28, 5).a, 0);
  EXPECT_EQ(pixel(buffer, 14, 1).a, 0);
}

TEST(Strokes, ZeroLengthLineIsADot) {
  PixelBuffer buffer(10, 10);
  // Equal ends give no direction and a length of 0, so any step that divides by the length needs
  // care here.
  stroke_line(buffer, 0xFFFFFF, {5.5f, 5.5f}, {5.5f, 5.5f}, 3.0f);
  EXPECT_EQ(pixel(buffer, 5, 5), opaque(0xFFFFFF));
  EXPECT_EQ(pixel(buffer, 9, 9).a, 0);
}

}  // namespace
}  // namespace orbilane
