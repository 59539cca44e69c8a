#include "app/settings_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/frame_loop.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using testing::START;

TEST(ApplySettingsChange, SavesRecomputesAndConfirmsInOneStep) {
  AppFixture f(START);
  AppState state = f.make();
  const AppSettings before = state.settings;
  state.settings.clock_format = ClockFormat::hour24;
  apply_settings_change(state, before);
  ASSERT_EQ(f.saves.size(), 1u);
  EXPECT_EQ(f.saves[0].clock_format, ClockFormat::hour24);
  EXPECT_EQ(state.selected_panchang.rahu_kalam, "13:34 to 15:00");
  EXPECT_EQ(state.status_message->text, "Settings saved and applied");
  EXPECT_THAT(f.login_changes, IsEmpty());
}

TEST(ApplySettingsChange, ANewLaunchAtLoginValueRegistersAndChecksTheMenuItem) {
  AppFixture f(START);
  AppState state = f.make();
  auto& checked = f.status_item.checked[static_cast<std::size_t>(TrayMenuItem::launch_at_login)];
  checked = true;
  for (const bool enabled : {false, true}) {
    const AppSettings before = state.settings;
    state.settings.launch_at_login = enabled;
    apply_settings_change(state, before);
    EXPECT_EQ(checked, enabled);
  }
  EXPECT_THAT(f.login_changes, ElementsAre(false, true));
}

TEST(AutoUpdateCheckBox, OnlySaves) {
  AppFixture f(START);
  AppState state = f.make();
  state.focus_frames = 0;
  set_auto_update(state, false);
  ASSERT_EQ(f.saves.size(), 1u);
  EXPECT_FALSE(f.saves[0].auto_update);
  EXPECT_FALSE(state.status_message);
  EXPECT_EQ(state.focus_frames, 0) << "nothing was recomputed";
}

}  // namespace
}  // namespace orbilane
