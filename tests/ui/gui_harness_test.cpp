// The headless frames and the offscreen pictures that the view tests stand
// on, proven on a throwaway window: what they read back must be what ImGui
// drew and what the renderer paints.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <filesystem>
#include <string>

#include "support/headless_gui.h"
#include "support/offscreen_gl.h"
#include "support/sample_view.h"
#include "ui/colour.h"

namespace orbilane::testing {
namespace {

// The sample window in a headless GUI, settled by two frames.
struct SampleGui {
  // The callback captures `this`, so a SampleGui must stay where it was built. It draws `sample`,
  // which is ready only once the initialisers are done, hence the first frames run in the body.
  explicit SampleGui(HeadlessGuiOptions options = {})
      : gui([this] { sample.draw(); }, options), sample{gui.fonts()} {
    gui.frame(2);
  }
  // Declared before `sample`, because members are built in this order and `sample` is given the
  // fonts of `gui`.
  HeadlessGui gui;
  SampleView sample;
};

// The pictures go beside the test binary, wherever the test is started from. A folder that already
// exists is no error.
std::filesystem::path picture_path(const std::string& name) {
  const auto folder = std::filesystem::path(ORBILANE_BINARY).parent_path() / "pictures";
  std::filesystem::create_directories(folder);
  return folder / name;
}

ImVec2 middle(ImVec2 min, ImVec2 max) {
  return {(min.x + max.x) / 2, (min.y + max.y) / 2};
}

TEST(HeadlessGui, ReadsBackEachTextWithItsFamilySizeAndColour) {
  SampleGui s;
  struct Expected {
    const char* text;
    FontFamily family;
    float size;
    std::uint32_t rgb;
  };
  // The last entry reads its colour from the current ImGui style, so the GUI must exist before
  // this list is evaluated.
  for (const Expected& e : {
           Expected{"Regular ☉ Sun, Mercury ℞ 20°49'", FontFamily::regular, 13.5f, 0x111827},
           Expected{"Bold ☉ ☽ ♂ ☿ ♃ ♀ ♄ ℞", FontFamily::bold, 13.5f, 0x172B63},
           Expected{"Bold 20.5 ☉ ℞ – │", FontFamily::bold, 20.5f, 0xDC2626},
           Expected{"Me ℞ 24°27'", FontFamily::bold, SampleView::PAINTER_SIZE, 0x1D4ED8},
           Expected{"☉", FontFamily::bold, 20.5f, 0xFFFFFF},
           Expected{"Count ☉", FontFamily::regular, BODY_FONT_SIZE,
                    rrggbb_of(ImGui::GetColorU32(ImGuiCol_Text))},
       }) {
    // The run is optional and is dereferenced below, so a text that was not drawn has to end the
    // test here.
    const auto run = s.gui.drawn().find_text(e.text);
    ASSERT_TRUE(run) << e.text;
    EXPECT_EQ(s.gui.fonts().family_of(run->font), e.family) << e.text;
    EXPECT_NEAR(run->size, e.size, 1e-3) << e.text;
    // ImGui by default packs red into the lowest byte, so the colour has to be reordered before it
    // can be compared with 0xRRGGBB.
    EXPECT_EQ(rrggbb_of(run->colour), e.rgb) << e.text;
  }
}

TEST(HeadlessGui, TextRunsSpanWhatImGuiMeasures) {
  SampleGui s;
  const auto run = s.gui.drawn().find_text("Me ℞ 24°27'");
  ASSERT_TRUE(run);
  EXPECT_FLOAT_EQ(run->min.x, 40.0f);
  EXPECT_FLOAT_EQ(run->min.y, 340.0f);
  // The huge maximum width and a wrap width of 0 make ImGui measure the text as one unbroken line.
  const ImVec2 measured = run->font->CalcTextSizeA(run->size, 1e9f, 0, "Me ℞ 24°27'");
  EXPECT_NEAR(run->max.x - run->min.x, measured.x, 0.01);
  EXPECT_NEAR(run->max.y - run->min.y, measured.y, 0.01);
}

// The swatch begins at (40, 400). Points at half coordinates are pixel centres, so x = 40.5 lies
// in its first pixel and x = 39.5 in the last one of the panel. The disc's centre is covered by a
// glyph, yet the disc's colour must be returned.
TEST(HeadlessGui, FindsTheFillUnderAPointIgnoringTextAndEdges) {
  SampleGui s;
  const DrawnFrame drawn = s.gui.drawn();
  struct Probe {
    const char* where;
    ImVec2 point;
    std::uint32_t rgb;
  };
  for (const Probe& p : {
           Probe{"swatch middle", middle(SampleView::SWATCH_MIN, SampleView::SWATCH_MAX),
                 SampleView::SWATCH_RGB},
           Probe{"swatch top-left pixel", {40.5f, 400.5f}, SampleView::SWATCH_RGB},
           Probe{"just left of the swatch", {39.5f, 430}, SampleView::PANEL_RGB},
           Probe{"disc under its glyph", SampleView::DISC_CENTRE, SampleView::DISC_RGB},
           Probe{"panel", {600, 600}, SampleView::PANEL_RGB},
       }) {
    const auto fill = drawn.fill_at(p.point);
    ASSERT_TRUE(fill) << p.where;
    EXPECT_EQ(rrggbb_of(*fill), p.rgb) << p.where;
  }
}

TEST(HeadlessGui, ClicksAWidgetFoundByItsText) {
  SampleGui s;
  ASSERT_TRUE(s.gui.click("Count ☉"));
  ASSERT_TRUE(s.gui.click("Count ☉"));
  // One more frame, so that the label drawn from the counter shows the second click.
  s.gui.frame();
  EXPECT_EQ(s.sample.count_clicks, 2);
  EXPECT_TRUE(s.gui.drawn().find_text("Clicks: 2"));
  // A text that is not on screen makes click() return false and presses nothing.
  EXPECT_FALSE(s.gui.click("No such button"));
}

TEST(HeadlessGui, TypesIntoAFieldWhileKeysReachTheViewOnlyOutsideIt) {
  SampleGui s;
  const auto label = s.gui.drawn().find_text("City");
  ASSERT_TRUE(label);
  // ImGui puts a field's label to its right, so a point 40 left of the label falls inside the
  // field.
  const ImVec2 field{label->min.x - 40, label->centre().y};
  s.gui.click_at(field);
  s.gui.type("Zürich ☉");
  // Select all and copy: the clipboard then holds what the field itself contains, including the
  // characters outside ASCII.
  s.gui.key(GLFW_KEY_A, true);
  s.gui.key(GLFW_KEY_C, true);
  EXPECT_EQ(s.gui.clipboard, "Zürich ☉");
  // Ctrl+comma is withheld from the view while the field has the keyboard. Enter ends the editing;
  // after that the comma alone still does nothing, and with Ctrl it arrives.
  s.gui.key(GLFW_KEY_COMMA, true);
  EXPECT_FALSE(s.sample.ctrl_comma_seen);
  s.gui.key(GLFW_KEY_ENTER);
  EXPECT_STREQ(s.sample.city.data(), "Zürich ☉");
  s.gui.key(GLFW_KEY_COMMA);
  EXPECT_FALSE(s.sample.ctrl_comma_seen);
  s.gui.key(GLFW_KEY_COMMA, true);
  EXPECT_TRUE(s.sample.ctrl_comma_seen);

  // In the field the first Escape leaves it; only the second reaches the view.
  s.gui.click_at(field);
  s.gui.key(GLFW_KEY_ESCAPE);
  EXPECT_FALSE(s.sample.escape_seen);
  s.gui.key(GLFW_KEY_ESCAPE);
  EXPECT_TRUE(s.sample.escape_seen);
  // On Escape an ImGui text field goes back to the text it had when it was entered. Nothing was
  // typed on this second visit, so the city stays.
  EXPECT_STREQ(s.sample.city.data(), "Zürich ☉");
}

TEST(HeadlessGui, TheWheelScrollsTheListUnderTheMouse) {
  SampleGui s;
  const auto first = s.gui.drawn().find_text("Row 0");
  ASSERT_TRUE(first);
  EXPECT_FALSE(s.gui.drawn().find_text("Row 12"));
  // A negative wheel value scrolls down. The mouse has to be over the list, so a row of it gives
  // the position.
  s.gui.wheel(first->centre(), -2);
  s.gui.frame();
  EXPECT_FALSE(s.gui.drawn().find_text("Row 0"));
  const auto later = s.gui.drawn().find_text("Row 12");
  ASSERT_TRUE(later);
  // Row 12 has moved up to near the place where row 0 was.
  EXPECT_LT(later->min.y, first->min.y + 100);
}

// Sizes and positions are in points and stay the same at scale 2; only the rasterised font
// doubles, from 20.5 to 41.
TEST(HeadlessGui, LaysOutInPointsAtContentScale2) {
  SampleGui normal;
  SampleGui doubled({.content_scale = 2.0f});
  const auto a = normal.gui.drawn().find_text("Bold 20.5 ☉ ℞ – │");
  const auto b = doubled.gui.drawn().find_text("Bold 20.5 ☉ ℞ – │");
  ASSERT_TRUE(a && b);
  EXPECT_FLOAT_EQ(b->size, 20.5f);
  EXPECT_FLOAT_EQ(b->font->FontSize, 41.0f);
  EXPECT_FLOAT_EQ(b->min.x, a->min.x);
  EXPECT_FLOAT_EQ(b->min.y, a->min.y);
  // Hinting rounds each advance to a whole device pixel, so widths differ a
  // little between scales.
  const float width = a->max.x - a->min.x;
  EXPECT_NEAR(b->max.x - b->min.x, width, 0.05f * width);
}

// How many pixels of `image` inside the box of `run` pass `test`.
template <typename Test>
int count_pixels(const PixelBuffer& image, const TextRun& run, Test test) {
  int count = 0;
  // The corners are cut to whole pixels and the right and bottom edges are left out. Points are
  // used as pixel positions, which holds only at content scale 1 and for a run that lies inside
  // the image.
  for (auto y = static_cast<std::uint32_t>(run.min.y); y < static_cast<std::uint32_t>(run.max.y);
       ++y) {
    for (auto x = static_cast<std::uint32_t>(run.min.x); x < static_cast<std::uint32_t>(run.max.x);
         ++x) {
      count += test(rgb_at(image, x, y)) ? 1 : 0;
    }
  }
  return count;
}

TEST(OffscreenGl, PaintsWhatTheFrameDrew) {
  SampleGui s;
  auto renderer = OffscreenGl::create(s.gui);
  // The variant holds either the renderer or the reason there is none. The streamed std::get runs
  // only when the check fails; on success it would throw.
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OffscreenGl>>(renderer))
      << std::get<std::string>(renderer);
  s.gui.frame();
  const PixelBuffer image = std::get<std::unique_ptr<OffscreenGl>>(renderer)->render();
  const auto path = picture_path("sample_window.png");
  // write_png returns an error text, so an empty optional means that the picture was written.
  EXPECT_EQ(write_png(image, path), std::nullopt);
  ASSERT_EQ(image.width, 760u);
  ASSERT_EQ(image.height, 740u);

  // Pixel (40, 400) is the swatch's first one and (39, 430) lies just outside it, so an offset of
  // a single pixel would show.
  EXPECT_EQ(rgb_at(image, 140, 430), SampleView::SWATCH_RGB);
  EXPECT_EQ(rgb_at(image, 40, 400), SampleView::SWATCH_RGB);
  EXPECT_EQ(rgb_at(image, 39, 430), SampleView::PANEL_RGB);
  EXPECT_EQ(rgb_at(image, 600, 600), SampleView::PANEL_RGB);
  EXPECT_EQ(rgb_at(image, 300, 441), SampleView::DISC_RGB);  // below the glyph, inside the disc

  // The glyphs came from the uploaded atlas: solid text colour in the red
  // line, the light ring and dot of ☉ on the red disc (green is 0x26 there).
  const DrawnFrame drawn = s.gui.drawn();
  const auto red_line = drawn.find_text("Bold 20.5 ☉ ℞ – │");
  const auto sun = drawn.find_text("☉");
  ASSERT_TRUE(red_line && sun);
  // Only pixels in the exact text colour count, which leaves out the blended edges of the letters.
  EXPECT_GT(count_pixels(image, *red_line, [](std::uint32_t rgb) { return rgb == 0xDC2626; }), 100);
  // The shift binds tighter than the mask, so this is the green byte. Bare disc has 0x26 and the
  // white glyph 0xFF; the limit 0x60 also admits pixels that the glyph covers in part.
  EXPECT_GT(count_pixels(image, *sun, [](std::uint32_t rgb) { return (rgb >> 8 & 0xFF) > 0x60; }),
            20);
}

TEST(OffscreenGl, FillsEveryDevicePixelAtContentScale2) {
  SampleView sample{shared_window_fonts(2.0f)};
  const auto image = render_view_offscreen([&sample] { sample.draw(); }, {.content_scale = 2.0f});
  ASSERT_TRUE(std::holds_alternative<PixelBuffer>(image)) << std::get<std::string>(image);
  const PixelBuffer& pixels = std::get<PixelBuffer>(image);
  EXPECT_EQ(write_png(pixels, picture_path("sample_window_x2.png")), std::nullopt);
  // 760 x 740 points become 1520 x 1480 pixels. The swatch's corner at (40, 400) moves to (80,
  // 800), and its last pixel is (479, 919), one short of twice (240, 460).
  ASSERT_EQ(pixels.width, 1520u);
  ASSERT_EQ(pixels.height, 1480u);
  EXPECT_EQ(rgb_at(pixels, 80, 800), SampleView::SWATCH_RGB);   // the swatch's top-left corner
  EXPECT_EQ(rgb_at(pixels, 79, 860), SampleView::PANEL_RGB);    // one device pixel left of it
  EXPECT_EQ(rgb_at(pixels, 479, 919), SampleView::SWATCH_RGB);  // its bottom-right corner
}

TEST(OffscreenGl, APictureThatCannotBeWrittenSaysWhy) {
  const PixelBuffer image(2, 2);
  const auto error = write_png(image, "/nonexistent/folder/picture.png");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("/nonexistent/folder/picture.png"), std::string::npos) << *error;
}

}  // namespace
}  // namespace orbilane::testing
