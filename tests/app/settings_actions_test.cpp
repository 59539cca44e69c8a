/*
 * Drives settings changes through to their effects: the save, the recomputed day, the launch at
 * login entry, the tray check mark and the status message. The usual path is to copy the settings,
 * edit state.settings, then call apply_settings_change with the copy, which tells it what changed.
 * Tray clicks and edits of the file on disk come in through begin_frame instead. The fixture
 * records saves, login changes and reported failures, and its error fields make a step fail until
 * they are reset.
 */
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
  // launch_at_login did not change, so the login entry must not be touched.
  EXPECT_THAT(f.login_changes, IsEmpty());
}

TEST(ApplySettingsChange, ANewLaunchAtLoginValueRegistersAndChecksTheMenuItem) {
  AppFixture f(START);
  AppState state = f.make();
  auto& checked = f.status_item.checked[static_cast<std::size_t>(TrayMenuItem::launch_at_login)];
  checked = true;
  // The settings start with launch at login on, so false comes first: both passes are then real
  // changes and both reach login_changes.
  for (const bool enabled : {false, true}) {
    const AppSettings before = state.settings;
    state.settings.launch_at_login = enabled;
    apply_settings_change(state, before);
    EXPECT_EQ(checked, enabled);
  }
  EXPECT_THAT(f.login_changes, ElementsAre(false, true));
}

TEST(ApplySettingsChange, AFailedSaveIsShownReportedOnceAndNeverConfirmed) {
  AppFixture f(START);
  AppState state = f.make();
  f.save_error = Failure{"No space left on device"};
  // Two different formats make two real changes, so the save is tried twice and fails twice with
  // the same message.
  for (const ClockFormat format : {ClockFormat::hour24, ClockFormat::hour12}) {
    const AppSettings before = state.settings;
    state.settings.clock_format = format;
    apply_settings_change(state, before);
    ASSERT_TRUE(current_status_message(state));
    EXPECT_EQ(state.status_message->text, "Could not save settings: No space left on device");
  }
  // Two failures but one report: a repeat of the same failure is shown again on the page and not
  // reported again.
  EXPECT_THAT(f.reported_failures, ElementsAre("Could not save settings: No space left on device"));
  // The failure stays on the page until a save goes through.
  f.clock.advance(std::chrono::seconds(10));
  EXPECT_TRUE(current_status_message(state));
  f.save_error.reset();
  const AppSettings before = state.settings;
  state.settings.clock_format = ClockFormat::hour24;
  apply_settings_change(state, before);
  EXPECT_EQ(state.status_message->text, "Settings saved and applied");
}

TEST(LaunchAtLogin, TheMenuTheEntryAndTheFileStayInStep) {
  // A save that fails takes the new value back, from the entry and the menu.
  AppFixture f(START);
  AppState state = f.make();
  f.status_item.checked[static_cast<std::size_t>(TrayMenuItem::launch_at_login)] = true;
  f.save_error = Failure{"Read-only file system"};
  state.menu_events->push(TrayMenuItem::launch_at_login);
  begin_frame(state, false);
  EXPECT_TRUE(state.settings.launch_at_login);
  // Turning it off was carried out first, then undone when the save failed, hence false and then
  // true.
  EXPECT_THAT(f.login_changes, ElementsAre(false, true));
  EXPECT_TRUE(f.status_item.checked[static_cast<std::size_t>(TrayMenuItem::launch_at_login)]);
  EXPECT_EQ(state.status_message->text, "Could not save settings: Read-only file system");

  // A registration the system refuses is neither saved nor shown as done.
  f.save_error.reset();
  f.login_error = Failure{"Permission denied"};
  // Cleared so that the check below sees only what the refused registration causes.
  f.saves.clear();
  state.menu_events->push(TrayMenuItem::launch_at_login);
  begin_frame(state, false);
  EXPECT_TRUE(state.settings.launch_at_login);
  EXPECT_TRUE(f.status_item.checked[static_cast<std::size_t>(TrayMenuItem::launch_at_login)]);
  EXPECT_THAT(f.saves, IsEmpty());
  EXPECT_EQ(state.status_message->text, "Could not change launch at login: Permission denied");
}

// An edit of settings.toml made by hand while the program runs is taken in,
// not overwritten by the next save of the window's older copy.
TEST(SettingsFile, AnOutsideEditIsReadAgainOrWarnedOf) {
  AppFixture f(START);
  AppState state = f.make();
  std::optional<SettingsFileLook> on_disk;
  // Plays the part of the file: on_disk is captured by reference, so each assignment below acts as
  // an edit, and a stamp equal to known means nothing new.
  state.services.look_at_settings_file =
      [&](const std::string& known) -> std::optional<SettingsFileLook> {
    if (!on_disk || on_disk->stamp == known) return std::nullopt;
    return on_disk;
  };
  // What it was loaded from; an unusable file then was reported at start.
  on_disk = SettingsFileLook{"1", std::nullopt, "line 1: not TOML"};
  begin_frame(state, false);
  EXPECT_FALSE(state.status_message);
  AppSettings edited = state.settings;
  edited.clock_format = ClockFormat::hour24;
  on_disk = SettingsFileLook{"2", edited, {}};
  begin_frame(state, false);
  EXPECT_EQ(state.settings.clock_format, ClockFormat::hour24);
  EXPECT_EQ(state.selected_panchang.rahu_kalam, "13:34 to 15:00") << "recomputed";
  EXPECT_EQ(state.status_message->text, "Settings reloaded from settings.toml");
  // Nothing is written back, since the new values came from the file itself.
  EXPECT_THAT(f.saves, IsEmpty());

  // A file that cannot be used is left alone, with a warning.
  on_disk = SettingsFileLook{"3", std::nullopt, "line 2: not a float"};
  begin_frame(state, false);
  // The settings read with stamp 2 stay in use; the unusable file replaces nothing.
  EXPECT_EQ(state.settings.clock_format, ClockFormat::hour24);
  EXPECT_EQ(state.status_message->text,
            "settings.toml was changed outside Orbilane and cannot be used (line 2: not a float); "
            "the next change made here will overwrite it");
  EXPECT_THAT(f.saves, IsEmpty());
}

TEST(AutoUpdateCheckBox, OnlySaves) {
  AppFixture f(START);
  AppState state = f.make();
  // Zeroed first so that the check at the end can tell whether set_auto_update changed it.
  state.focus_frames = 0;
  set_auto_update(state, false);
  ASSERT_EQ(f.saves.size(), 1u);
  EXPECT_FALSE(f.saves[0].auto_update);
  EXPECT_FALSE(state.status_message);
  EXPECT_EQ(state.focus_frames, 0) << "nothing was recomputed";
}

}  // namespace
}  // namespace orbilane
