// The floating ticker strip on a fake strip: where it goes, when it is shown,
// redrawn and hidden, and what its clicks and drags do.
#include "app/ticker_strip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/frame_loop.h"
#include "platform/fake/fake_ticker_strip.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using Pos = std::optional<std::pair<std::int32_t, std::int32_t>>;

using testing::START;

TEST(StripPosition, KeepsTheStripWhollyOnTheNearestMonitor) {
  const std::vector<ScreenRect> two{{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* name;
    Pos stored;
    std::vector<ScreenRect> areas;
    ScreenPoint expected;
  };
  // Each case places a 400 by 40 strip. Half off the right edge: 3000 + 400 = 3400 passes the
  // second monitor's edge at 1920 + 1280 = 3200, so x moves back to 2800. A 300 by 30 area cannot
  // hold the strip, and there the left and top edges win over the right and bottom ones. With no
  // area there is nothing to clamp to, and the stored point comes back unchanged.
  const Case cases[] = {
      {"none stored: top-right of the primary", std::nullopt, two, {1920 - 400 - 16, 16}},
      {"on screen stays", Pos{{100, 200}}, two, {100, 200}},
      {"on the second monitor stays", Pos{{2000, 900}}, two, {2000, 900}},
      {"half off the right edge", Pos{{3000, 500}}, two, {3200 - 400, 500}},
      {"below the bottom", Pos{{100, 5000}}, two, {100, 1050 - 40}},
      {"left of everything", Pos{{-500, -20}}, two, {0, 0}},
      // The second monitor was unplugged since: back onto the first.
      {"on a monitor that has gone", Pos{{2500, 300}}, {two[0]}, {1920 - 400, 300}},
      {"larger than the monitor: left and top edges", Pos{{50, 50}}, {{0, 0, 300, 30}}, {0, 0}},
      {"no monitor known", Pos{{-7, 9}}, {}, {-7, 9}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strip_position(c.stored, 400, 40, c.areas), c.expected) << c.name;
  }
}

struct StripFixture : AppFixture {
  explicit StripFixture(WindowsTickerMode mode, Pos pos = Pos{{100, 200}}) : AppFixture(START) {
    settings.windows_ticker_mode = mode;
    settings.windows_floating_pos = pos;
  }
  AppState start() {
    AppState state = make(settings);
    // The fake strip belongs to the fixture and the state keeps a pointer to it, so the fixture
    // must outlive the state. It is set before begin_frame so that the strip can be shown in that
    // first frame.
    state.strip.strip = &strip;
    begin_frame(state, false);
    return state;
  }
  AppSettings settings;
  FakeTickerStrip strip;
};

TEST(TickerStrip, ShowsTheTickerImageAtTheStoredPlaceAndRedrawsOnlyWhenItChanges) {
  StripFixture f(WindowsTickerMode::floating_window);
  AppState state = f.start();
  ASSERT_EQ(f.strip.shows.size(), 1u);
  EXPECT_EQ(f.strip.shows[0].position, (ScreenPoint{100, 200}));
  EXPECT_EQ(f.strip.shows[0].height, 40u);
  EXPECT_GT(f.strip.shows[0].width, 40u);

  // Frames between Sub-Hora boundaries cost the strip nothing.
  for (int i = 0; i < 5; ++i) {
    // Five steps of 5 seconds, 25 in all, stay inside the Sub-Hora that holds START, so the image
    // does not change.
    f.clock.advance(std::chrono::seconds(5));
    begin_frame(state, false);
  }
  EXPECT_EQ(f.strip.shows.size(), 1u);

  f.go_to(state.today_position->next_change);
  begin_frame(state, false);
  EXPECT_EQ(f.strip.shows.size(), 2u);
  EXPECT_TRUE(f.strip.visible);
}

TEST(TickerStrip, OnlyTheFloatingSettingShowsItAndAChangeTakesEffectAtOnce) {
  for (const auto mode : {WindowsTickerMode::docked_on_taskbar, WindowsTickerMode::off}) {
    StripFixture f(mode);
    AppState state = f.start();
    EXPECT_TRUE(f.strip.shows.empty());

    state.settings.windows_ticker_mode = WindowsTickerMode::floating_window;
    begin_frame(state, false);
    EXPECT_EQ(f.strip.shows.size(), 1u);
    state.settings.windows_ticker_mode = mode;
    begin_frame(state, false);
    EXPECT_FALSE(f.strip.visible);
    // One hide in the whole run: the first frame, with nothing on show, must not call hide.
    EXPECT_EQ(f.strip.hides, 1);
  }
}

TEST(TickerStrip, RightClickHidesItUntilTheSettingChanges) {
  StripFixture f(WindowsTickerMode::floating_window);
  AppState state = f.start();
  state.strip.events->push({StripEvent::Kind::right_click, {}});
  begin_frame(state, false);
  EXPECT_FALSE(f.strip.visible);

  // A new Sub-Hora does not bring it back.
  f.go_to(state.today_position->next_change);
  begin_frame(state, false);
  EXPECT_FALSE(f.strip.visible);
  // The count shows that no new image was sent at all, not merely that the strip stayed invisible.
  EXPECT_EQ(f.strip.shows.size(), 1u);

  // Each value gets a frame of its own. Setting off and then floating before a single frame would
  // leave no change for begin_frame to see.
  state.settings.windows_ticker_mode = WindowsTickerMode::off;
  begin_frame(state, false);
  state.settings.windows_ticker_mode = WindowsTickerMode::floating_window;
  begin_frame(state, false);
  EXPECT_TRUE(f.strip.visible);
}

TEST(TickerStrip, LeftClickOpensTheDayPage) {
  StripFixture f(WindowsTickerMode::floating_window);
  AppState state = f.start();
  // The window is hidden and on another page first, so both the page change and the showing are
  // seen to come from the click.
  hide_details_window(state);
  state.page = Page::settings;
  state.strip.events->push({StripEvent::Kind::left_click, {}});
  begin_frame(state, false);
  EXPECT_EQ(state.page, Page::schedule);
  EXPECT_TRUE(state.window_visible);
  EXPECT_EQ(f.window.calls.back(), "raise");
}

TEST(TickerStrip, ADragStoresTheNewPlaceAndTheNextImageGoesThere) {
  StripFixture f(WindowsTickerMode::floating_window, std::nullopt);
  AppState state = f.start();
  ASSERT_EQ(f.strip.shows.size(), 1u);
  // Only y is checked, since x also depends on the width of the image.
  EXPECT_EQ(f.strip.shows[0].position.y, 16);  // the default corner

  state.strip.events->push({StripEvent::Kind::moved, {640, 480}});
  begin_frame(state, false);
  ASSERT_FALSE(f.saves.empty());
  EXPECT_EQ(f.saves.back().windows_floating_pos, (Pos{{640, 480}}));
  EXPECT_EQ(state.settings.windows_floating_pos, (Pos{{640, 480}}));

  f.go_to(state.today_position->next_change);
  begin_frame(state, false);
  // Two shows in all: the drag itself sends no image, and the next one comes with the Sub-Hora
  // change.
  ASSERT_EQ(f.strip.shows.size(), 2u);
  EXPECT_EQ(f.strip.shows[1].position, (ScreenPoint{640, 480}));
}

}  // namespace
}  // namespace orbilane
