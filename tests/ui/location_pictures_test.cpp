// Pictures of the place search as a person meets it: the location box with a
// name typed, the day page after picking the place, and the settings page
// with a time zone the database does not hold. Written into the test's
// working folder for looking at.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_fixture.h"
#include "app/frame_loop.h"
#include "support/headless_gui.h"
#include "support/offscreen_gl.h"
#include "ui/details_window.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::HeadlessGui;
using testing::OffscreenGl;
using testing::START;

TEST(LocationPictures, SearchPickAndAnUnknownZone) {
  AppFixture fixture(START);
  AppState state = fixture.make();
  ui::use_window_fonts(testing::shared_window_fonts());
  HeadlessGui gui([&] {
    handle_shortcuts(state, ui::shortcut_keys(testing::glfw_shortcut_key_codes()));
    ui::draw_details_window(state);
  });
  auto made = OffscreenGl::create(gui);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OffscreenGl>>(made))
      << std::get<std::string>(made);
  OffscreenGl& gl = *std::get<std::unique_ptr<OffscreenGl>>(made);
  gui.frame(3);

  ASSERT_TRUE(gui.click("New York, NY"));
  gui.frame();
  gui.type("pune");
  gui.frame(2);
  const PixelBuffer search = gl.render();
  ASSERT_FALSE(testing::write_png(search, "location_search_pune.png"));
  const auto pune = gui.drawn().find_text("Pune, Maharashtra, India");
  ASSERT_TRUE(pune);
  // The list is drawn over the day page, in the popup's own background.
  EXPECT_NE(testing::rgb_at(search, static_cast<std::uint32_t>(pune->max.x + 4),
                            static_cast<std::uint32_t>(pune->centre().y)),
            0xF9FAFBu);

  ASSERT_TRUE(gui.click("Pune, Maharashtra, India"));
  gui.frame(3);
  ASSERT_FALSE(testing::write_png(gl.render(), "day_page_pune.png"));
  EXPECT_TRUE(gui.drawn().find_text("Pune, Maharashtra, India"));

  state.page = Page::settings;
  state.settings.timezone = "IST";
  refresh_all(state);
  gui.frame(3);
  const PixelBuffer warned = gl.render();
  ASSERT_FALSE(testing::write_png(warned, "settings_unknown_zone.png"));
  const auto warning = gui.drawn().find_text(
      "Unknown time zone: times use America/New_York until a valid name is entered");
  ASSERT_TRUE(warning);
}

}  // namespace
}  // namespace orbilane
