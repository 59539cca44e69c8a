// The export actions on a real X11 clipboard: what another application
// pastes is what the button copied.
#include <GLFW/glfw3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <variant>

#include "app/app_fixture.h"
#include "app/export_actions.h"
#include "export/day_schedule_export.h"
#include "platform/glfw_window.h"
#include "platform/program_runner.h"
#include "support/cli_runner.h"
#include "support/resident_libraries.h"
#include "support/stub_programs.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using testing::ScopedEnv;
using testing::TempDir;

// 10:00 AM EST on Thursday 5 March 2026 in New York.
const UtcDateTime START = at(2026, 3, 5, 15, 0);
// The same instant as START, written as UTC text for the command-line run. The two share cards can
// match byte for byte only while both constants agree.
constexpr const char* FROZEN_START = "2026-03-05 15:00:00";

// Gives each test a hidden window and a clipboard built on it. What a test copies can be pasted
// only while the test thread pumps GLFW events, which paste() does.
class X11Clipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* why = nullptr;
    // The comma operator runs glfwGetError first, so `why` is filled before it is read; it stays
    // null when GLFW reports no error.
    ASSERT_EQ(glfwInit(), GLFW_TRUE) << (glfwGetError(&why), why ? why : "no display");
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(64, 64, "clipboard", nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    testing::keep_loaded_libraries_resident();
    clipboard_ = glfw_clipboard(window_);
  }
  // Runs even when SetUp stopped at a failed assertion, hence the null check. The clipboard goes
  // before the window it was built on, and glfwTerminate comes last.
  void TearDown() override {
    clipboard_.reset();
    if (window_) glfwDestroyWindow(window_);
    glfwTerminate();
  }

  AppState make(AppFixture& fixture, AppSettings settings = default_settings()) {
    AppState state = fixture.make(settings);
    // The state only borrows the clipboard; the test class owns it, so the state must not use it
    // after TearDown.
    state.services.clipboard = clipboard_.get();
    update_ticker(state, from_time_point(fixture.clock.wall_now()), true);
    return state;
  }

  // What a paste of `type` reads, through xclip, while our window answers
  // the request (GLFW serves the selection from its event processing).
  std::string paste(const std::string& type = "UTF8_STRING") {
    // xclip waits for the selection's owner, which is this process, so it runs on a second thread;
    // blocking here would leave its request unanswered. The result is stored before `done` is set,
    // so the optional is filled once the loop ends.
    std::atomic<bool> done{false};
    std::optional<Result<ProcessOutput>> result;
    std::thread reader([&] {
      result = system_program_runner().run_capturing(
          {"/usr/bin/xclip", "-o", "-selection", "clipboard", "-t", type});
      done = true;
    });
    while (!done) glfwWaitEventsTimeout(0.01);
    reader.join();
    // A failed run comes back as text, so the caller's comparison fails and shows the reason.
    if (!*result) return "error: " + result->failure().message;
    return (*result)->standard_output;
  }

  static std::string message_of(const AppState& state) {
    return state.status_message ? state.status_message->text : "";
  }

  GLFWwindow* window_ = nullptr;
  std::unique_ptr<Clipboard> clipboard_;
};

TEST_F(X11Clipboard, TickerAndCsvArriveAsText) {
  AppFixture fixture(START);
  AppState state = make(fixture);
  run_export_action(state, ExportAction::ticker);
  EXPECT_EQ(message_of(state), "Copied ticker text to clipboard");
  EXPECT_EQ(paste(), state.ticker_title);

  run_export_action(state, ExportAction::day_csv);
  EXPECT_EQ(message_of(state), "Copied day schedule (CSV) to clipboard");
  EXPECT_EQ(paste(), day_schedule_csv(std::get<HoraDay>(state.selected_day), false));
}

TEST_F(X11Clipboard, ShareCardArrivesAsThePngTheCommandLineWrites) {
  TempDir home;
  const auto file = home.path() / "card.png";
  const auto written =
      testing::run_orbilane_at(FROZEN_START, {"--share-card", file.string()}, home.path());
  ASSERT_EQ(written.status, 0) << written.err;

  AppFixture fixture(START);
  AppState state = make(fixture);
  run_export_action(state, ExportAction::share_card);
  EXPECT_EQ(message_of(state), "Copied 960x500 Panchang Share Card image to clipboard");
  const std::string pasted = paste("image/png");
  EXPECT_EQ(pasted.size(), testing::read_text_file(file).size());
  // EXPECT_TRUE keeps a mismatch from printing two whole PNGs; the size check above still gives
  // readable numbers.
  EXPECT_TRUE(pasted == testing::read_text_file(file)) << "byte for byte";
}

TEST_F(X11Clipboard, WithoutAnImageToolTheSocialPostArrives) {
  AppFixture fixture(START);
  AppState state = make(fixture);
  TempDir empty;
  {
    // With an empty directory as PATH, no program is found by name. paste() names xclip by its
    // absolute path, so it does not depend on this variable.
    const ScopedEnv no_tools("PATH", empty.path().string());
    run_export_action(state, ExportAction::share_card);
  }
  EXPECT_EQ(message_of(state), "Copied Panchang social post to clipboard");
  EXPECT_EQ(paste(), social_post_text(std::get<HoraDay>(state.selected_day),
                                      state.selected_panchang, START, "New York, NY", false));
}

TEST_F(X11Clipboard, CsvInAPolarNightLeavesTheClipboardAndTheMessage) {
  AppFixture fixture(at(2026, 12, 16, 17, 0));
  AppSettings polar = default_settings();
  polar.latitude = 89.9;
  AppState state = make(fixture, polar);
  run_export_action(state, ExportAction::ticker);
  const std::string before = paste();
  EXPECT_EQ(before, "No sunrise on 2026-12-16 at this latitude (polar night).");
  // Clears the ticker's message, so one found below could only come from the CSV action.
  state.status_message.reset();
  run_export_action(state, ExportAction::day_csv);
  EXPECT_FALSE(state.status_message);
  EXPECT_EQ(paste(), before);
}

}  // namespace
}  // namespace orbilane
