// What the settings page costs the GUI thread: a frame of the page, one
// keystroke in the time-zone field (save hand-off and recomputing), and the
// share card export. A keystroke hands the settings to the saver's thread;
// BM_SaveSettingsFile is what that thread then spends on this machine's
// disk, and BM_TimezoneKeystrokeOnASlowDisk shows the frame does not wait
// for it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/app_fixture.h"
#include "app/export_actions.h"
#include "app/settings_actions.h"
#include "app/settings_saver.h"
#include "main/settings_file.h"
#include "support/headless_gui.h"
#include "ui/details_window.h"
#include "ui/view_style.h"

namespace orbilane::testing {
namespace {

const UtcDateTime START = at(2026, 3, 5, 15, 0);

void BM_SettingsPageFrame(benchmark::State& state) {
  AppFixture fixture(START);
  AppState app = fixture.make();
  app.page = Page::settings;
  ui::use_window_fonts(shared_window_fonts());
  HeadlessGui gui([&app] { ui::draw_details_window(app); });
  gui.frame(3);
  for (auto _ : state) gui.frame();
}
BENCHMARK(BM_SettingsPageFrame)->Unit(benchmark::kMicrosecond);

// One keystroke's work in the frame, with a disk that takes 250 ms per
// write: the hand-off, the recomputing of both days and the Panchang, the
// confirmation.
void BM_TimezoneKeystrokeOnASlowDisk(benchmark::State& state) {
  SettingsSaver saver(
      [](const AppSettings&) { std::this_thread::sleep_for(std::chrono::milliseconds(250)); });
  AppFixture fixture(START);
  AppState app = fixture.make();
  app.services.save_settings = [&saver](const AppSettings& s) { saver.save(s); };
  const char* names[] = {"Asia/Tok", "Asia/Toky", "Asia/Tokyo"};
  int i = 0;
  for (auto _ : state) {
    const AppSettings before = app.settings;
    app.settings.timezone = names[i++ % 3];
    apply_settings_change(app, before);
  }
}
BENCHMARK(BM_TimezoneKeystrokeOnASlowDisk)->Unit(benchmark::kMicrosecond);

// The write itself, on the saver's thread: a new file, fsync, rename.
void BM_SaveSettingsFile(benchmark::State& state) {
  std::string folder = std::filesystem::temp_directory_path() / "orbilane-bench-XXXXXX";
  ::setenv("XDG_CONFIG_HOME", ::mkdtemp(folder.data()), 1);
  AppSettings settings = default_settings();
  for (auto _ : state) {
    settings.timezone = settings.timezone == "Asia/Tokyo" ? "Asia/Toky" : "Asia/Tokyo";
    benchmark::DoNotOptimize(save_settings(settings));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveSettingsFile)->Unit(benchmark::kMicrosecond);

// "Copy Share Card (Image)": the card drawn and encoded as PNG in the frame.
void BM_CopyShareCard(benchmark::State& state) {
  AppFixture fixture(START);
  AppState app = fixture.make();
  for (auto _ : state) {
    run_export_action(app, ExportAction::share_card);
    fixture.clipboard.images.clear();
  }
}
BENCHMARK(BM_CopyShareCard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orbilane::testing
