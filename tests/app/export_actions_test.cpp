/*
 * Presses the export buttons through run_export_action and reads the outcome from the fixture's
 * recording clipboard, its log and the state's status message. Each test builds an AppFixture for
 * a fixed time, makes an AppState from it, prepares settings, date or failures, and then runs the
 * action. Text exports show their result at once; the share card goes through a background job,
 * which the fixture can hold back until a test runs it, and its answer is then taken up by
 * begin_frame. The polar night tests cover a day for which no Hora schedule exists.
 */
#include "app/export_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/frame_loop.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// 10:00 AM EST on Thursday 5 March 2026 in New York.
using testing::START;

// No message reads as an empty string, so a comparison with an expected text fails cleanly instead
// of reading an empty value. Tests that must tell the two apart look at status_message itself.
std::string message_of(const AppState& state) {
  return state.status_message ? state.status_message->text : "";
}

// Each byte is widened to 32 bits before it is shifted, because a plain byte would become a signed
// int and a value of 128 or more would not fit after the shift by 24. Bytes 0, 0, 3, 192 give 3 *
// 256 + 192 = 960. Reading past the end throws through at().
std::uint32_t big_endian_at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return std::uint32_t{bytes.at(offset)} << 24 | std::uint32_t{bytes.at(offset + 1)} << 16 |
         std::uint32_t{bytes.at(offset + 2)} << 8 | bytes.at(offset + 3);
}

// The clipboard text is compared by its beginning only, the status message in full.
struct TextCase {
  ExportAction action;
  std::string copied_start;
  std::string message;
};

// Names a failing case by its button label. The action's value serves as the index, so the label
// is right only while EXPORT_BUTTONS keeps the order of the enum.
void PrintTo(const TextCase& c, std::ostream* out) {
  *out << EXPORT_BUTTONS[static_cast<std::size_t>(c.action)].label;
}

class TextExport : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextExport, CopiesItsTextAndConfirms) {
  AppFixture f(START);
  AppState state = f.make();
  // Gives the ticker its text for START before the button that copies it is pressed.
  update_ticker(state, START, true);
  run_export_action(state, GetParam().action);
  ASSERT_EQ(f.clipboard.texts.size(), 1u);
  EXPECT_THAT(f.clipboard.texts[0], StartsWith(GetParam().copied_start));
  EXPECT_EQ(message_of(state), GetParam().message);
}

// START, 10:00 AM, lies inside the Venus Hora from 9:14 to 10:12 that the post and the ticker
// name. The ticker's sign carries the text presentation selector, the post's does not.
INSTANTIATE_TEST_SUITE_P(
    EveryTextButton, TextExport,
    ::testing::Values(
        TextCase{ExportAction::social_post,
                 "Vedic Hora & Panchang Update | New York, NY (EST)\nDate: 2026-03-05 (Thu)\n"
                 "Active Hora: ♀ Venus (9:14 AM to 10:12 AM)",
                 "Copied X / Telegram / WhatsApp post to clipboard"},
        TextCase{ExportAction::pine_script,
                 "//@version=5\nindicator(\"Orbilane.app - Hora & "
                 "Sub-Hora (New York, NY 2026-03-05)\"",
                 "Copied TradingView Pine Script v5 indicator to clipboard"},
        TextCase{ExportAction::ticker, "♀\uFE0E-9:14 To 10:12", "Copied ticker text to clipboard"},
        TextCase{ExportAction::day_text, "Hora Schedule - 2026-03-05 (Thu) - New York, NY (EST)",
                 "Copied day schedule (text) to clipboard"},
        TextCase{ExportAction::day_csv,
                 "vedic_date,weekday,hora_number,phase,hora_lord,hora_start,hora_end,duration_sec,"
                 "sub_horas\n2026-03-05,Thu,1,",
                 "Copied day schedule (CSV) to clipboard"}));

TEST(ExportActions, DayExportsFollowTheSelectedDateAndClock) {
  AppFixture f(START);
  AppSettings settings = default_settings();
  settings.clock_format = ClockFormat::hour24;
  AppState state = f.make(settings);
  // The clock stays on Thursday the 5th, so a Friday heading can only come from the selected date.
  select_date(state, CivilDate{2026, 3, 6});
  run_export_action(state, ExportAction::day_text);
  ASSERT_EQ(f.clipboard.texts.size(), 1u);
  EXPECT_THAT(f.clipboard.texts[0], StartsWith("Hora Schedule - 2026-03-06 (Fri)"));
  EXPECT_EQ(f.clipboard.texts[0].find(" AM"), std::string::npos);
}

TEST(ExportActions, ShareCardGoesOnTheClipboardAsA960By500Png) {
  AppFixture f(START);
  AppState state = f.make();
  // The job is not held here, so image and message are there on return, with no frame in between.
  run_export_action(state, ExportAction::share_card);
  ASSERT_EQ(f.clipboard.images.size(), 1u);
  const std::vector<std::uint8_t>& png = f.clipboard.images[0];
  // A PNG has an 8-byte signature with the letters at 1 to 3, then 8 bytes of chunk length and
  // type, then width at 16 and height at 20. Reading both takes 24 bytes.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  EXPECT_EQ(big_endian_at(png, 16), 960u);
  EXPECT_EQ(big_endian_at(png, 20), 500u);
  EXPECT_THAT(f.clipboard.texts, IsEmpty());
  EXPECT_EQ(message_of(state), "Copied 960x500 Panchang Share Card image to clipboard");
}

TEST(ExportActions, AClipboardWithoutImagesGetsTheSocialPost) {
  AppFixture f(START);
  AppState state = f.make();
  f.clipboard.image_failure = Failure{"xclip: No such file or directory", FailureKind::missing};
  run_export_action(state, ExportAction::share_card);
  EXPECT_THAT(f.clipboard.images, IsEmpty());
  ASSERT_EQ(f.clipboard.texts.size(), 1u);
  EXPECT_THAT(f.clipboard.texts[0], StartsWith("Vedic Hora & Panchang Update"));
  EXPECT_EQ(message_of(state), "Copied Panchang social post to clipboard");
  // The fallback still confirms a copy, so the log is where the reason for the failed image must
  // show.
  ASSERT_FALSE(f.log.empty());
  EXPECT_NE(f.log.back().find("xclip: No such file or directory"), std::string::npos);
}

// The clipboard program may hang: the button returns before it has run, the
// answer comes with a later frame, and clicks meanwhile start no second copy.
TEST(ExportActions, TheShareCardIsCopiedAwayFromTheWindowsThread) {
  AppFixture f(START);
  AppState state = f.make();
  f.hold_background_jobs = true;
  f.clipboard.image_failure = Failure{"xclip: timed out"};
  run_export_action(state, ExportAction::share_card);
  run_export_action(state, ExportAction::share_card);
  EXPECT_THAT(f.clipboard.images, IsEmpty());
  EXPECT_THAT(f.clipboard.texts, IsEmpty());
  EXPECT_FALSE(state.status_message);
  // The second click came while the first job was held, so it queued nothing.
  ASSERT_EQ(f.held_jobs.size(), 1u);
  f.held_jobs[0]();
  begin_frame(state, false);
  ASSERT_EQ(f.clipboard.texts.size(), 1u);
  EXPECT_THAT(f.clipboard.texts[0], StartsWith("Vedic Hora & Panchang Update"));
  EXPECT_EQ(message_of(state), "Copied Panchang social post to clipboard");
  // The next click copies again.
  f.clipboard.image_failure.reset();
  run_export_action(state, ExportAction::share_card);
  // The list keeps the job that already ran, so two means one new job.
  EXPECT_EQ(f.held_jobs.size(), 2u);
}

TEST(ExportActions, ARefusedTextIsNotConfirmed) {
  AppFixture f(START);
  AppState state = f.make();
  // Both kinds must fail, since the share card would otherwise fall back to text and confirm that.
  f.clipboard.failure = Failure{"no clipboard"};
  f.clipboard.image_failure = Failure{"no clipboard"};
  for (const ExportButton& button : EXPORT_BUTTONS) {
    run_export_action(state, button.action);
    EXPECT_FALSE(state.status_message) << button.label;
  }
}

// 89.9° north in December: no sunrise, so no Hora day.
class PolarNight : public ::testing::Test {
 protected:
  PolarNight() : f(at(2026, 12, 16, 17, 0)) {
    AppSettings settings = default_settings();
    settings.latitude = 89.9;
    state = f.make(settings);
    update_ticker(state, at(2026, 12, 16, 17, 0), true);
  }
  // Declared before state, so it is built first and destroyed last.
  AppFixture f;
  AppState state;
};

TEST_F(PolarNight, DayExportsChangeNeitherTheClipboardNorTheMessage) {
  // A known message beforehand shows that an export neither replaces nor clears it.
  set_status_message(state, "Settings saved and applied");
  for (const ExportButton& button : EXPORT_BUTTONS) {
    // The ticker has a text to copy even without a Hora day; the next test covers it.
    if (button.action == ExportAction::ticker) continue;
    run_export_action(state, button.action);
    EXPECT_THAT(f.clipboard.texts, IsEmpty()) << button.label;
    EXPECT_THAT(f.clipboard.images, IsEmpty()) << button.label;
    EXPECT_EQ(message_of(state), "Settings saved and applied") << button.label;
  }
}

TEST_F(PolarNight, TickerCopiesTheFailureText) {
  run_export_action(state, ExportAction::ticker);
  EXPECT_THAT(f.clipboard.texts,
              ElementsAre("No sunrise on 2026-12-16 at this latitude (polar night)."));
  EXPECT_EQ(message_of(state), "Copied ticker text to clipboard");
}

}  // namespace
}  // namespace orbilane
