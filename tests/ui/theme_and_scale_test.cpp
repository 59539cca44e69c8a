// The theme setting's ImGui colours, and laying out in points on a
// high-density display.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <ostream>

#include "ui/content_scale.h"
#include "ui/theme.h"
#include "ui/view_style.h"

namespace orbilane {
namespace {

// ImGui's text is dark on light and light on dark; the views' palette
// follows the same choice.
TEST(Theme, FollowsTheSettingOrTheDesktopAndKeepsTheStylesSizes) {
  struct Case {
    Theme theme;
    ColourScheme desktop;
    ColourScheme expected;
  };
  // The two fixed themes are paired with the opposite desktop, so a fixed theme that listened to
  // the desktop would fail here. The desktop decides the result just for follow_system.
  for (const Case& c : {Case{Theme::dark, ColourScheme::light, ColourScheme::dark},
                        Case{Theme::light, ColourScheme::dark, ColourScheme::light},
                        Case{Theme::follow_system, ColourScheme::dark, ColourScheme::dark},
                        Case{Theme::follow_system, ColourScheme::light, ColourScheme::light}}) {
    ImGuiStyle style;
    // ImGui's own default rounding is 0, so 3 shows whether apply_theme reset the whole style
    // instead of just its colours.
    style.FrameRounding = 3.0f;
    apply_theme(c.theme, style, c.desktop);
    const bool dark_text = style.Colors[ImGuiCol_Text].x < 0.5f;
    EXPECT_EQ(dark_text, c.expected == ColourScheme::light) << static_cast<int>(c.theme);
    EXPECT_EQ(ui::current_colour_scheme(), c.expected) << static_cast<int>(c.theme);
    EXPECT_EQ(style.FrameRounding, 3.0f);
  }
  // apply_theme also sets the views' palette, which outlives this test, so light is put back for
  // tests that run later in the same process.
  ui::use_colour_scheme(ColourScheme::light);
}

struct ScaleCase {
  const char* name;
  ImVec2 display;
  float framebuffer_scale;
  ImVec2 mouse;
  float content_scale;
  ImVec2 expected_display;
  float expected_framebuffer_scale;
  ImVec2 expected_mouse;
};

// GoogleTest finds this by its name and argument type, and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << c.name;
}

class ContentScale : public ::testing::TestWithParam<ScaleCase> {
 protected:
  // ImGui::GetIO needs a current context. A new one for each case also keeps one case's display
  // and mouse values out of the next.
  void SetUp() override { context_ = ImGui::CreateContext(); }
  void TearDown() override { ImGui::DestroyContext(context_); }

 private:
  ImGuiContext* context_ = nullptr;
};

TEST_P(ContentScale, ReportsTheDisplayInPoints) {
  const ScaleCase& c = GetParam();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = c.display;
  io.DisplayFramebufferScale = {c.framebuffer_scale, c.framebuffer_scale};
  io.MousePos = c.mouse;
  apply_content_scale(io, c.content_scale);
  EXPECT_FLOAT_EQ(io.DisplaySize.x, c.expected_display.x);
  EXPECT_FLOAT_EQ(io.DisplaySize.y, c.expected_display.y);
  EXPECT_FLOAT_EQ(io.DisplayFramebufferScale.x, c.expected_framebuffer_scale);
  EXPECT_FLOAT_EQ(io.DisplayFramebufferScale.y, c.expected_framebuffer_scale);
  EXPECT_FLOAT_EQ(io.MousePos.x, c.expected_mouse.x);
  EXPECT_FLOAT_EQ(io.MousePos.y, c.expected_mouse.y);
}

// ImGui's marker for a mouse position that is not available. Dividing it by the scale would turn
// it into an ordinary, very distant point, so it has to come through unchanged.
const ImVec2 NO_MOUSE{-FLT_MAX, -FLT_MAX};

// Points times framebuffer scale must still give the same pixels: 1520 x 1 becomes 760 x 2. When
// the framebuffer scale is already 2, dividing again would halve the layout to 380, so that case
// expects no change. NAN must leave all the values as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentScale,
    ::testing::Values(
        ScaleCase{"x11_pixels_at_2", {1520, 1480}, 1, {200, 100}, 2, {760, 740}, 2, {100, 50}},
        ScaleCase{
            "x11_pixels_at_1_5", {1140, 1110}, 1, {300, 150}, 1.5f, {760, 740}, 1.5f, {200, 100}},
        ScaleCase{"already_in_points", {760, 740}, 2, {100, 50}, 2, {760, 740}, 2, {100, 50}},
        ScaleCase{"scale_1", {760, 740}, 1, {100, 50}, 1, {760, 740}, 1, {100, 50}},
        ScaleCase{
            "mouse_outside_stays_outside", {1520, 1480}, 1, NO_MOUSE, 2, {760, 740}, 2, NO_MOUSE},
        ScaleCase{
            "unusable_scale_is_ignored", {760, 740}, 1, {100, 50}, NAN, {760, 740}, 1, {100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orbilane
