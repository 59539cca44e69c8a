// The window's own menu at the right end of the header bar: opened by its
// button or by a request from outside the window, each entry doing what the
// status item's entry does.
#include "ui/window_menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <optional>
#include <string>
#include <variant>

#include "app/app_fixture.h"
#include "app/frame_loop.h"
#include "support/headless_gui.h"
#include "support/offscreen_gl.h"
#include "ui/details_window.h"
#include "ui/view_style.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using ::testing::ElementsAre;
using testing::HeadlessGui;
using testing::START;

constexpr const char* ENTRIES[] = {
    "Settings",        "About Orbilane",          "Check for Updates...",
    "Launch at Login", "Pause Alerts for 1 Hour", "Quit Orbilane"};

// The window as the frame loop draws it: the frame's start, then the window.
class WindowMenu : public ::testing::Test {
 protected:
  WindowMenu()
      : fixture(START), state(fixture.make()), gui([this] {
          begin_frame(state, false);
          handle_shortcuts(state, ui::shortcut_keys(testing::glfw_shortcut_key_codes()));
          if (state.window_visible) ui::draw_details_window(state);
        }) {
    ui::use_window_fonts(testing::shared_window_fonts());
    gui.frame(3);
  }

  bool shows(std::string_view text) const { return gui.drawn().find_text(text).has_value(); }
  bool menu_open() const { return shows("Check for Updates..."); }

  // The button: the rightmost 30 points of the header bar's row.
  void click_menu_button() {
    const auto today = gui.drawn().find_text("Today");
    ASSERT_TRUE(today);
    gui.click_at(ImVec2(gui.options().display_size.x - 8.0f - 15.0f, today->centre().y));
    gui.frame();
  }

  int vertices_drawn() const {
    ImGui::SetCurrentContext(gui.context());
    return ImGui::GetDrawData()->TotalVtxCount;
  }

  void open_from_outside() {
    state.open_window_menu = true;
    gui.frame(2);
  }

  AppFixture fixture;
  AppState state;
  HeadlessGui gui;
};

TEST_F(WindowMenu, ItsButtonOpensTheEntriesAndTheLocationBoxStaysBesideIt) {
  EXPECT_FALSE(menu_open());
  click_menu_button();
  for (const char* entry : ENTRIES) EXPECT_TRUE(shows(entry)) << entry;
  EXPECT_FALSE(shows("Launch at Login (On)"));
  const auto location = gui.drawn().find_text("New York, NY");
  ASSERT_TRUE(location);
  EXPECT_LT(location->max.x, gui.options().display_size.x - 8.0f - 30.0f);
}

TEST_F(WindowMenu, EveryEntryDoesWhatTheStatusItemsEntryDoes) {
  struct Case {
    const char* entry;
    Page page;
    int update_checks;
  };
  for (const Case& c : {Case{"Settings", Page::settings, 0}, Case{"About Orbilane", Page::about, 0},
                        Case{"Check for Updates...", Page::about, 1}}) {
    SCOPED_TRACE(c.entry);
    state.page = Page::schedule;
    state.update_reminded_version = "1.0.3";
    fixture.update_checks = 0;
    open_from_outside();
    ASSERT_TRUE(gui.click(c.entry));
    gui.frame();
    EXPECT_EQ(state.page, c.page);
    EXPECT_EQ(fixture.update_checks, c.update_checks);
    EXPECT_EQ(state.update_reminded_version.empty(), c.update_checks == 1);
    EXPECT_FALSE(menu_open());
  }
}

TEST_F(WindowMenu, LaunchAtLoginIsACheckItemThatTogglesTheSettingAndThePanelMenu) {
  ASSERT_TRUE(state.settings.launch_at_login);
  for (const bool expected : {false, true}) {
    open_from_outside();
    ASSERT_TRUE(gui.click("Launch at Login"));
    gui.frame();
    EXPECT_EQ(state.settings.launch_at_login, expected);
    EXPECT_EQ(fixture.saves.back().launch_at_login, expected);
    EXPECT_EQ(fixture.status_item.checked[static_cast<std::size_t>(TrayMenuItem::launch_at_login)],
              expected);
  }
  EXPECT_THAT(fixture.login_changes, ElementsAre(false, true));
  // The check mark follows the setting: ImGui draws it as a path, not text,
  // so compare the entry's row with and without it.
  open_from_outside();
  const int checked = vertices_drawn();
  state.settings.launch_at_login = false;
  gui.frame();
  EXPECT_GT(checked, vertices_drawn());
}

TEST_F(WindowMenu, EscapeClosesTheMenuAloneAndThenActsAsUsual) {
  state.page = Page::settings;
  open_from_outside();
  ASSERT_TRUE(menu_open());
  gui.key(GLFW_KEY_ESCAPE);
  gui.frame();
  EXPECT_FALSE(menu_open());
  EXPECT_EQ(state.page, Page::settings);
  EXPECT_TRUE(state.window_visible);
  gui.key(GLFW_KEY_ESCAPE);
  EXPECT_EQ(state.page, Page::schedule);
  // The location box's open list likewise.
  gui.frame();
  const auto location = gui.drawn().find_text(state.settings.location_name);
  ASSERT_TRUE(location);
  gui.click_at(location->centre());
  gui.frame();
  ASSERT_TRUE(shows("Search places..."));
  gui.key(GLFW_KEY_ESCAPE);
  gui.frame();
  EXPECT_FALSE(shows("Search places..."));
  EXPECT_TRUE(state.window_visible);
}

TEST_F(WindowMenu, QuitEndsTheProgramAfterTheFrame) {
  open_from_outside();
  ASSERT_TRUE(gui.click("Quit Orbilane"));
  EXPECT_TRUE(state.quit_requested);
}

TEST_F(WindowMenu, ARequestFromOutsideShowsAHiddenWindowOnItsPageAndIsConsumed) {
  state.page = Page::about;
  hide_details_window(state);
  gui.frame();
  ASSERT_FALSE(state.window_visible);
  open_from_outside();
  EXPECT_TRUE(state.window_visible);
  EXPECT_EQ(state.page, Page::about);
  EXPECT_FALSE(state.open_window_menu);
  EXPECT_TRUE(menu_open());
  // Escape-free dismissal: a click elsewhere closes it, and it stays closed.
  gui.click_at(ImVec2(200.0f, 600.0f));
  gui.frame(2);
  EXPECT_FALSE(menu_open());
}

// A picture to look at: the day page with the menu open under its button.
TEST(WindowMenuPicture, RendersOffscreenWithTheMenuOpen) {
  AppFixture fixture(START);
  AppState state = fixture.make();
  ui::use_window_fonts(testing::shared_window_fonts());
  state.open_window_menu = true;
  auto picture = testing::render_view_offscreen([&] { ui::draw_details_window(state); }, {}, 4);
  ASSERT_TRUE(std::holds_alternative<PixelBuffer>(picture)) << std::get<std::string>(picture);
  ASSERT_FALSE(testing::write_png(std::get<PixelBuffer>(picture), "window_menu.png"));
}

}  // namespace
}  // namespace orbilane
