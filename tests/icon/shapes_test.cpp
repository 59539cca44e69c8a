/*
 * Draws shapes and text into transparent buffers and judges them by the pixels they leave. Shapes
 * are checked in two ways: by their total ink against an area worked out by geometry, and by
 * single pixels where the exact edge matters. Text is checked through RasterPainter, whose
 * measured size gives the box that the ink has to fill.
 */
#include "icon/shapes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "icon/font_fixture.h"
#include "icon/raster_painter.h"
#include "icon/text.h"

namespace orbilane {
namespace {

using testing::opaque;
using testing::pixel;
using testing::Rgba;

// The three channels differ, so a swap of any two of them shows up as a wrong colour.
constexpr Rgb INK = 0x1D4ED8;
constexpr float PI = std::numbers::pi_v<float>;

// How much of the buffer a shape covered, in pixels: the sum of the alpha
// it left on a transparent buffer. Also the largest alpha of one pixel and
// whether any pixel took another colour than the ink.
struct Ink {
  float area = 0.0f;
  std::uint8_t most = 0;
  bool pure = true;
};

// Adds up alpha as a share of a pixel: an alpha of 51 counts as 0.2. The sum equals the covered
// area only if the buffer began transparent and no pixel was painted twice.
Ink ink_of(const PixelBuffer& buffer) {
  Ink ink;
  for (std::uint32_t y = 0; y < buffer.height; ++y) {
    for (std::uint32_t x = 0; x < buffer.width; ++x) {
      const Rgba p = pixel(buffer, x, y);
      // The untouched background holds no ink, so its colour must not clear the pure flag.
      if (p.a == 0) continue;
      ink.area += static_cast<float>(p.a) / 255.0f;
      ink.most = std::max(ink.most, p.a);
      // Edge pixels have to keep the full ink colour and lose only alpha; colour scaled by its
      // alpha would fail here.
      ink.pure &= p.r == opaque(INK).r && p.g == opaque(INK).g && p.b == opaque(INK).b;
    }
  }
  return ink;
}

struct ShapeCase {
  const char* name;
  std::function<void(PixelBuffer&)> draw;
  float area;
};

// Each pixel is painted once at the share of it that the shape covers, so
// the ink adds up to the shape's area, even for strokes that cross pixels at
// a slant (where chains of discs pile up).
TEST(Shapes, InkAddsUpToTheirArea) {
  const std::vector<ShapeCase> cases{
      {"square corners",
       [](PixelBuffer& b) {
         // Left and right edges cut pixels in half; the top edge covers 0.75 of row 10 and the
         // bottom edge 0.25 of row 40.
         fill_round_rect(b, INK, {10.5f, 10.25f, 60.5f, 40.25f}, 0.0f);
       },
       50.0f * 30.0f},
      {"round corners",
       [](PixelBuffer& b) {
         // Each corner loses a square of 8 x 8 less a quarter disc, so the four together lose (4 -
         // pi) x 64, about 55 of 1500.
         fill_round_rect(b, INK, {10.0f, 10.0f, 60.0f, 40.0f}, 8.0f);
       },
       50.0f * 30.0f - (4.0f - PI) * 64.0f},
      {"outline",
       [](PixelBuffer& b) {
         // The stroke is centred on the outline: 52 x 32 outside less 48 x 28 inside is 1664 -
         // 1344 = 320.
         stroke_round_rect(b, INK, {10.0f, 10.0f, 60.0f, 40.0f}, 0.0f, 2.0f);
       },
       2.0f * (52.0f + 28.0f) * 2.0f},
      {"triangle",
       [](PixelBuffer& b) {
         // The area is half the cross product of the two edges leaving the first corner, about
         // 1344.8; fabs makes the winding irrelevant.
         const std::array<PointF, 3> corners{{{10.3f, 10.7f}, {70.1f, 20.2f}, {30.6f, 58.9f}}};
         fill_polygon(b, INK, corners);
       },
       0.5f * std::fabs((70.1f - 10.3f) * (58.9f - 10.7f) - (30.6f - 10.3f) * (20.2f - 10.7f))},
      {"slanted line",
       [](PixelBuffer& b) {
         // Length times width, about 61.03 x 1.4 = 85.4, with nothing added for caps at the ends.
         stroke_segment(b, INK, {10.0f, 10.0f}, {60.0f, 45.0f}, 1.4f);
       },
       1.4f * std::hypot(50.0f, 35.0f)},
      {"disc",
       [](PixelBuffer& b) {
         fill_circle(b, INK, {35.3f, 30.6f}, 20.0f);
       },
       PI * 400.0f},
      {"ring",
       [](PixelBuffer& b) {
         // The ring is centred on its radius: pi x (20.65² - 19.35²) is the same as 2 x pi x 20 x
         // 1.3.
         stroke_ring(b, INK, {35.3f, 30.6f}, 20.0f, 1.3f);
       },
       2.0f * PI * 20.0f * 1.3f},
  };
  for (const ShapeCase& c : cases) {
    // Every shape above fits inside 80 x 70, so clipping takes nothing from the sum.
    PixelBuffer buffer(80, 70);
    c.draw(buffer);
    const Ink ink = ink_of(buffer);
    EXPECT_NEAR(ink.area, c.area, 0.02f * c.area) << c.name;
    EXPECT_TRUE(ink.pure) << c.name;
  }
}

TEST(Shapes, ALineOnPixelCentresFillsWholePixelsAndEndsSquare) {
  PixelBuffer buffer(30, 20);
  // Pixel row y spans y to y + 1, so a width of 2 around y = 10 fills rows 9 and 10 exactly, and x
  // from 5 to 15 fills columns 5 to 14.
  stroke_segment(buffer, INK, {5.0f, 10.0f}, {15.0f, 10.0f}, 2.0f);
  for (std::uint32_t x = 5; x < 15; ++x) {
    EXPECT_EQ(pixel(buffer, x, 9), opaque(INK)) << x;
    EXPECT_EQ(pixel(buffer, x, 10), opaque(INK)) << x;
    EXPECT_EQ(pixel(buffer, x, 8).a, 0) << x;
    EXPECT_EQ(pixel(buffer, x, 11).a, 0) << x;
  }
  // A cap reaching half the width past the ends would fill columns 4 and 15.
  EXPECT_EQ(pixel(buffer, 4, 10).a, 0);
  EXPECT_EQ(pixel(buffer, 15, 10).a, 0);
}

TEST(Shapes, RoundedCornersLeaveTheCornerPixelEmpty) {
  PixelBuffer buffer(40, 40);
  fill_round_rect(buffer, INK, {0.0f, 0.0f, 40.0f, 40.0f}, 10.0f);
  // The corner's centre is (10, 10). Even the nearest point of this pixel, (1, 1), is 12.7 away,
  // beyond the radius of 10.
  EXPECT_EQ(pixel(buffer, 0, 0).a, 0);
  EXPECT_EQ(pixel(buffer, 39, 39).a, 0);
  EXPECT_EQ(pixel(buffer, 20, 0), opaque(INK));
  // The farthest point of this pixel from the corner's centre is (5, 5), 7.1 away, so it is wholly
  // covered.
  EXPECT_EQ(pixel(buffer, 5, 5), opaque(INK));
}

TEST(Shapes, StayInsideTheBufferWhateverTheyAreGiven) {
  PixelBuffer buffer(10, 10);
  // This disc covers the whole buffer, so the last check holds as long as the odd shapes after it
  // paint nothing but the same ink.
  fill_circle(buffer, INK, {-50.0f, 5.0f}, 1000.0f);
  // Converting NaN, or a float outside the integer's range, to an integer is undefined in C++, so
  // bounds must be limited before they become pixel indices.
  fill_round_rect(buffer, INK, {-5.0f, -5.0f, NAN, 5.0f}, 2.0f);
  const std::array<PointF, 3> far{{{-1e9f, -1e9f}, {1e9f, 0.0f}, {0.0f, 1e9f}}};
  fill_polygon(buffer, INK, far);
  stroke_segment(buffer, INK, {0.0f, 0.0f}, {INFINITY, 3.0f}, 1.0f);
  EXPECT_EQ(pixel(buffer, 9, 9), opaque(INK));
}

TEST(RasterPainter, PlacesTextByItsAnchor) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  struct Case {
    TextAnchor anchor;
    PointF at;
  };
  for (const Case& c : {Case{LEFT_TOP, {20.0f, 10.0f}}, Case{CENTRED, {100.0f, 40.0f}},
                        Case{RIGHT_CENTRED, {180.0f, 40.0f}}, Case{LEFT_CENTRED, {20.0f, 40.0f}}}) {
    PixelBuffer buffer(200, 80);
    RasterPainter painter(buffer, fonts);
    const TextSize size = painter.text_size("Hx", 20.0f);
    EXPECT_EQ(size.height, 20.0f);
    // The pair must measure as the sum of its letters, so no kerning is applied between them.
    EXPECT_NEAR(size.width,
                text_width(fonts, true, "H", 20.0f) + text_width(fonts, true, "x", 20.0f), 1e-3f);
    painter.text(c.at, c.anchor, "Hx", 20.0f, INK);
    const BoxF box = anchored_box(c.at, size, c.anchor);
    // Every inked pixel lies in the text's box (a pixel of anti-aliasing
    // aside), and the ink reaches near both of its sides.
    float left = 1e9f, right = -1e9f;
    for (std::uint32_t y = 0; y < buffer.height; ++y) {
      for (std::uint32_t x = 0; x < buffer.width; ++x) {
        if (pixel(buffer, x, y).a == 0) continue;
        EXPECT_TRUE(x + 1.0f >= box.left && x <= box.right + 1.0f && y + 1.0f >= box.top &&
                    y <= box.bottom + 1.0f)
            << x << "," << y;
        left = std::min(left, static_cast<float>(x));
        right = std::max(right, static_cast<float>(x) + 1.0f);
      }
    }
    // The 3 pixels leave room for the blank margins that glyphs have at their sides. If nothing
    // was drawn, left is still 1e9 and this fails.
    EXPECT_NEAR(left, box.left, 3.0f);
    EXPECT_NEAR(right, box.right, 3.0f);
  }
}

}  // namespace
}  // namespace orbilane
