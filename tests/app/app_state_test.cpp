/*
 * Exercises the application state from creation through ticker updates, frames, shortcuts, date
 * and location choices, without a real window or clock. AppFixture supplies the services; a test
 * makes a state, moves the clock or calls an action, then compares the state's fields and the
 * calls the fakes recorded. Much of it turns on position keys, which hold the date, Hora and
 * Sub-Hora last seen: a change of key is what earns a sound, while a recomputation moves the key
 * silently. The focus_frames counter is used as a sign that a recomputation or a return to view
 * took place.
 */
#include "app/app_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/frame_loop.h"
#include "app/location_presets.h"
#include "icon/status_icon.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using ::testing::ElementsAre;

// 10:00 AM EST on a Thursday in New York, inside Venus's Hora.
using testing::START;

// For days that have a sunrise: std::get throws if today_day holds a Failure.
const HoraDay& today_day(const AppState& state) {
  return std::get<HoraDay>(state.today_day);
}

TEST(AppStateStart, TodayIsTheVedicDateAndOnlyTheRunningHoraIsUnfolded) {
  AppFixture f(START);
  AppState state = f.make();
  EXPECT_EQ(state.today, (CivilDate{2026, 3, 5}));
  EXPECT_EQ(state.selected_date, state.today);
  EXPECT_EQ(state.calendar_year, 2026);
  EXPECT_EQ(state.calendar_month, 3u);
  // The expected position is looked up in the same day the state holds, so the test relies on no
  // fixed Hora number.
  const HoraPosition p = find_hora_position(today_day(state), START);
  EXPECT_EQ(state.last_change_key, (PositionKey{p.date, p.hora_index, p.sub_hora_index}));
  for (std::uint32_t i = 0; i < HORAS_PER_DAY; ++i) {
    EXPECT_EQ(state.expanded_horas[i], i == p.hora_index) << i;
  }
  EXPECT_EQ(state.focus_frames, 4);
  EXPECT_TRUE(state.window_visible);
}

// At latitude 89.9 in December there is no sunrise, so no Hora day can be built. The keys then
// hold the date with an empty Hora and Sub-Hora.
TEST(AppStateStart, PolarNightKeysAndTickerHoldTheFailure) {
  AppSettings settings;
  settings.latitude = 89.9;
  AppFixture f(at(2026, 12, 16, 12, 0));
  AppState state = f.make(settings);
  EXPECT_EQ(state.last_change_key, (PositionKey{state.today, std::nullopt, std::nullopt}));
  EXPECT_EQ(state.last_title_key, (PositionKey{state.today, std::nullopt, std::nullopt}));
  // START lies in March while the state was made in December. The title still names 2026-12-16,
  // because it comes from the failure stored in today_day.
  update_ticker(state, START, true);
  EXPECT_EQ(state.ticker_title, "No sunrise on 2026-12-16 at this latitude (polar night).");
  EXPECT_THAT(f.status_item.titles, ElementsAre(state.ticker_title));
  EXPECT_THAT(f.status_item.labels_beside, ElementsAre(state.ticker_title));
  // The tooltip is the title and a newline with nothing after it.
  EXPECT_THAT(f.status_item.tooltips, ElementsAre(state.ticker_title + "\n"));
  EXPECT_THAT(f.status_item.menu_tickers, ElementsAre(state.ticker_title));
}

TEST(StatusItemPush, TickerImageComesWithSquareLordIconsAndTheTextAsLabel) {
  AppFixture f(START);
  AppState state = f.make();
  update_ticker(state, START, true);
  EXPECT_THAT(f.status_item.labels_beside, ElementsAre(state.ticker_title));
  ASSERT_EQ(f.status_item.icons.size(), 1u);
  const auto& icon = f.status_item.icons.back();
  if (icon.height == TICKER_IMAGE_HEIGHT) {  // fonts installed: the drawn ticker
    // Two square icons come with the drawn ticker, one of planet size and one whose side depends
    // on the image's dimensions.
    EXPECT_THAT(icon.squares,
                ElementsAre(PLANET_ICON_SIZE, large_square_side(icon.width, icon.height)));
    // The text title is empty when the image is drawn, while the label still carries the words.
    EXPECT_THAT(f.status_item.titles, ElementsAre(""));
  }
}

// The side doubles in steps as the image gets wider. The neighbouring widths 102 and 103 sit on
// the step from 64 to 128, and 1638 and 1639 on the step from 256 to 512. The width of 9000 still
// gives 512.
TEST(StatusItemPush, LargeSquareOutweighsTheTickerImage) {
  struct Case {
    std::uint32_t width;
    std::uint32_t expected;
  };
  for (const Case c : {Case{40, 64}, Case{102, 64}, Case{103, 128}, Case{420, 256}, Case{1638, 256},
                       Case{1639, 512}, Case{9000, 512}}) {
    EXPECT_EQ(large_square_side(c.width, TICKER_IMAGE_HEIGHT), c.expected) << c.width;
  }
}

// Which clip plays when the clock crosses a boundary.
struct SoundCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  bool hora_boundary;  // else a Sub-Hora boundary inside the Hora
  bool play_hora;
  bool play_sub_hora;
  // The outer list holds calls to the sound service, the inner ones the clips of a single call. An
  // empty outer list means that nothing was played.
  std::vector<std::vector<SoundKind>> expected;
};

class ChangeSounds : public ::testing::TestWithParam<SoundCase> {};

// Crosses one boundary and checks that the change yields at most one clip.
TEST_P(ChangeSounds, OneClipPerChange) {
  const SoundCase& c = GetParam();
  AppSettings settings;
  settings.play_hora_sound = c.play_hora;
  settings.play_sub_hora_sound = c.play_sub_hora;
  AppFixture f(START);
  AppState state = f.make(settings);
  const HoraPosition p = find_hora_position(today_day(state), START);
  // For the Sub-Hora cases START must not lie in the last Sub-Hora of its Hora, or both boundaries
  // would be the same instant and the case would test a Hora change.
  const UtcDateTime crossing = c.hora_boundary ? p.hora.end : p.sub_hora.end;
  // Updating one second before the boundary brings the last key up to date. Sub-Horas passed on
  // the way there may have played a clip, so the record is cleared before the crossing.
  f.go_to(add_seconds(crossing, -1));
  update_ticker(state, now_of(state), false);
  f.sounds.clear();
  f.go_to(crossing);
  // The second update at the same instant finds the key unchanged and must stay silent.
  update_ticker(state, now_of(state), false);
  update_ticker(state, now_of(state), false);
  EXPECT_EQ(f.sounds, c.expected);
}

// A Hora's start is also a Sub-Hora's start. With the Hora sound off, the crossing therefore falls
// back to the Sub-Hora clip; with both on, only the Hora clip plays.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ChangeSounds,
    ::testing::Values(
        SoundCase{"SubHoraBothOn", false, true, true, {{SoundKind::sub_hora_change}}},
        SoundCase{"HoraBothOn", true, true, true, {{SoundKind::hora_change}}},
        SoundCase{"HoraWithHoraSoundOff", true, false, true, {{SoundKind::sub_hora_change}}},
        SoundCase{"SubHoraWithSubSoundOff", false, true, false, {}},
        SoundCase{"BothOff", true, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeSoundsAtSunrise, TheNewVedicDayIsRecomputedAndAnnouncedAsAHora) {
  AppFixture f(START);
  AppState state = f.make();
  const UtcDateTime next_sunrise = today_day(state).next_sunrise;
  // The ticker's day starts 118 s before the computed sunrise; the Vedic date
  // turns at the computed one.
  f.go_to(add_seconds(next_sunrise, 119));
  // The state goes from 10:00 straight past the next sunrise in a single update. Many Horas lie
  // between, yet only one clip is expected, since the update compares the last key with the
  // present one.
  update_ticker(state, now_of(state), false);
  EXPECT_EQ(state.today, (CivilDate{2026, 3, 6}));
  EXPECT_EQ(state.selected_date, state.today);
  EXPECT_THAT(f.sounds, ElementsAre(ElementsAre(SoundKind::hora_change)));
}

TEST(ChangeSoundsAfterRefresh, HorasPassedDuringAJumpAreNotAnnounced) {
  AppFixture f(START);
  AppState state = f.make();
  f.clock.jump_wall(std::chrono::hours(2));
  // The wall clock moved two hours and the monotonic clock not at all, so the frame treats it as a
  // jump and recomputes. That sets the key to the present position, which leaves no change to
  // announce.
  EXPECT_EQ(begin_frame(state, false), FrameOutcome::keep_running);
  EXPECT_TRUE(f.sounds.empty());
  EXPECT_NE(state.focus_frames, 0);
  const HoraPosition p = find_hora_position(today_day(state), now_of(state));
  EXPECT_EQ(state.last_change_key, (PositionKey{p.date, p.hora_index, p.sub_hora_index}));
}

TEST(ClockCheck, SmallDriftUpdatesAndAJumpRecomputes) {
  AppFixture f(START);
  AppState state = f.make();
  // Set to zero so that a recomputation would show as 4.
  state.focus_frames = 0;
  f.clock.advance(std::chrono::seconds(1));
  // Both clocks move one second, then the wall clock alone 1.9 s more. The gap between them is 1.9
  // s, just under the limit.
  f.clock.jump_wall(std::chrono::milliseconds(1900));
  begin_frame(state, false);
  EXPECT_EQ(state.focus_frames, 0) << "a drift within 2 s is no jump";
  f.clock.jump_wall(std::chrono::minutes(10));
  begin_frame(state, false);
  EXPECT_EQ(state.focus_frames, 4) << "setting the clock recomputes everything";
}

TEST(SelectDate, YearsOutsideTheCalendarMoveToItsEdges) {
  AppFixture f(START);
  AppState state = f.make();
  // Only the year is clamped; month and day are kept. 1899-12-31 becomes 1900-12-31 and not the
  // nearest date, 1900-01-01, and in the same way 2101-01-01 becomes 2100-01-01.
  select_date(state, add_days(CivilDate{1900, 1, 1}, -1));
  EXPECT_EQ(state.selected_date, (CivilDate{1900, 12, 31}));
  select_date(state, add_days(CivilDate{2100, 12, 31}, 1));
  EXPECT_EQ(state.selected_date, (CivilDate{2100, 1, 1}));
  EXPECT_EQ(state.calendar_year, 2100);
  EXPECT_EQ(state.calendar_month, 1u);
  // 29 February does not exist in 2100: the date stays as asked.
  select_date(state, CivilDate{2104, 2, 29});
  // 2100 divides by 100 but not by 400, so it is no leap year, and moving the year alone would
  // give an invalid date.
  EXPECT_EQ(state.selected_date, (CivilDate{2104, 2, 29}));
}

// The marked Hora of another date follows the present local clock time.
TEST(MarkedPosition, AnotherDateUsesThePresentClockTime) {
  struct Case {
    UtcDateTime now;
    unsigned local_hour;
    unsigned local_minute;
    // A Vedic day runs from sunrise to sunrise. For 6 March, 9:30 falls on the civil 6 March, but
    // 5:00 comes before sunrise and so belongs to the day's end, on the civil 7 March.
    CivilDate civil_date_of_mark;
  };
  // New York is UTC-5 in early March.
  for (const Case& c : {Case{at(2026, 3, 5, 14, 30), 9, 30, CivilDate{2026, 3, 6}},
                        Case{at(2026, 3, 5, 10, 0), 5, 0, CivilDate{2026, 3, 7}}}) {
    AppFixture f(c.now);
    AppState state = f.make();
    select_date(state, CivilDate{2026, 3, 6});
    const HoraDay& day = std::get<HoraDay>(state.selected_day);
    const HoraPosition mark = marked_position(state, day);
    const LocalDateTime start = day.zone.to_local(mark.hora.start);
    const LocalDateTime end = day.zone.to_local(mark.hora.end);
    // The second value is seconds since midnight: 9:30 is 9 * 3600 + 30 * 60 = 34200.
    const LocalDateTime clock{c.civil_date_of_mark, c.local_hour * 3600 + c.local_minute * 60};
    // A Hora includes its start but not its end, so a clock time on a boundary belongs to the
    // later Hora.
    EXPECT_LE(start, clock);
    EXPECT_LT(clock, end);
    EXPECT_TRUE(state.expanded_horas[mark.hora_index]);
  }
}

TEST(StatusMessage, ShownAtTwoAndAHalfSecondsGoneAtThree) {
  AppFixture f(START);
  AppState state = f.make();
  set_status_message(state, "Settings saved and applied");
  f.clock.advance(std::chrono::milliseconds(2500));
  // Asserted rather than expected, because the next line dereferences the result.
  ASSERT_TRUE(current_status_message(state));
  EXPECT_EQ(current_status_message(state)->text, "Settings saved and applied");
  // This brings the total to exactly 3000 ms, so the message is already gone at the limit itself.
  f.clock.advance(std::chrono::milliseconds(500));
  EXPECT_FALSE(current_status_message(state));
}

// One press undoes one layer: the open calendar comes before the page, and the page before the
// window. Handling two layers at once would hide the window while the user only meant to close the
// calendar.
TEST(Shortcuts, EscapeClosesTheCalendarThenLeavesThePageThenHides) {
  AppFixture f(START);
  AppState state = f.make();
  state.page = Page::settings;
  state.calendar_open = true;
  handle_shortcuts(state, {.escape = true});
  EXPECT_FALSE(state.calendar_open);
  EXPECT_EQ(state.page, Page::settings);
  handle_shortcuts(state, {.escape = true});
  EXPECT_EQ(state.page, Page::schedule);
  EXPECT_TRUE(state.window_visible);
  handle_shortcuts(state, {.escape = true});
  EXPECT_FALSE(state.window_visible);
  // The fixture's status item offers a way back, so hiding lowers the window instead of minimising
  // it.
  EXPECT_THAT(f.window.calls, ElementsAre("lower"));
}

TEST(Shortcuts, SettingsKeyTogglesBetweenDayPageAndSettingsOnly) {
  AppFixture f(START);
  AppState state = f.make();
  handle_shortcuts(state, {.settings = true});
  EXPECT_EQ(state.page, Page::settings);
  handle_shortcuts(state, {.settings = true});
  EXPECT_EQ(state.page, Page::schedule);
  // From the About page the key leads back to the day page, not on to the settings.
  state.page = Page::about;
  handle_shortcuts(state, {.settings = true});
  EXPECT_EQ(state.page, Page::schedule);
}

// Starting from 5 March, the right arrow gives the 6th. The left arrow is then ignored twice, once
// for text focus and once for the settings page. Two more presses on the day page reach the 4th.
TEST(Shortcuts, ArrowsMoveTheDateOnlyOnTheDayPageWithoutTextFocus) {
  AppFixture f(START);
  AppState state = f.make();
  handle_shortcuts(state, {.right = true});
  EXPECT_EQ(state.selected_date, (CivilDate{2026, 3, 6}));
  handle_shortcuts(state, {.left = true, .text_has_focus = true});
  EXPECT_EQ(state.selected_date, (CivilDate{2026, 3, 6}));
  state.page = Page::settings;
  handle_shortcuts(state, {.left = true});
  EXPECT_EQ(state.selected_date, (CivilDate{2026, 3, 6}));
  state.page = Page::schedule;
  handle_shortcuts(state, {.left = true});
  handle_shortcuts(state, {.left = true});
  EXPECT_EQ(state.selected_date, (CivilDate{2026, 3, 4}));
  handle_shortcuts(state, {.today = true});
  EXPECT_EQ(state.selected_date, state.today);
}

TEST(Window, WithoutAStatusItemHidingMinimisesSoTheUserCanComeBack) {
  AppFixture f(START);
  AppState state = f.make(default_settings(), false);
  // Passing true makes this frame hide the window.
  begin_frame(state, true);
  EXPECT_FALSE(state.window_visible);
  EXPECT_THAT(f.window.calls, ElementsAre("minimise"));
  // Restored from the desktop's window list: drawn again, scrolled to now.
  f.window.is_shown = true;
  // Cleared first, so the 3 checked below can come only from the frame that finds the window shown
  // again.
  state.focus_frames = 0;
  begin_frame(state, false);
  EXPECT_TRUE(state.window_visible);
  EXPECT_EQ(state.focus_frames, 3);
}

TEST(Window, AnItemNoPanelShowsIsNoWayBackSoHidingMinimises) {
  AppFixture f(START);
  AppState state = f.make();
  // An item that exists but is not hosted counts as no item at all. The check is made at each
  // hide, so the second call, with the item hosted again, lowers the window.
  f.status_item.is_hosted = false;
  hide_details_window(state);
  f.status_item.is_hosted = true;
  hide_details_window(state);
  EXPECT_THAT(f.window.calls, ElementsAre("minimise", "lower"));
}

TEST(Location, SydneyMovesTheSettingsSavesAndFollowsSydneysDate) {
  // 20:00 UTC on 5 March is 07:00 on 6 March in Sydney, after its sunrise.
  AppFixture f(at(2026, 3, 5, 20, 0));
  AppState state = f.make();
  ASSERT_EQ(state.today, (CivilDate{2026, 3, 5}));
  // The index is tied to the order of the preset list; the name checked next would reveal a shift.
  choose_location(state, LOCATION_PRESETS[21]);
  EXPECT_EQ(state.settings.location_name, "Sydney, Australia");
  EXPECT_EQ(state.settings.latitude, -33.8688);
  EXPECT_EQ(state.settings.longitude, 151.2093);
  EXPECT_EQ(state.settings.timezone, "Australia/Sydney");
  // One choice causes exactly one save, and what is saved equals the settings now in force.
  ASSERT_EQ(f.saves.size(), 1u);
  EXPECT_EQ(f.saves[0], state.settings);
  // The date was still 5 March in New York at 15:00. It turns because the day is worked out again
  // with Sydney's zone and coordinates.
  EXPECT_EQ(state.today, (CivilDate{2026, 3, 6}));
  EXPECT_EQ(state.selected_date, state.today);
}

}  // namespace
}  // namespace orbilane

namespace orbilane {
namespace {

// The day page, the Hora schedule and the position table all follow the
// calculation setting once the state is refreshed.
TEST(Calculation, PreciseSettingReachesEveryView) {
  testing::AppFixture f(testing::START);
  AppState state = f.make();
  // A copy taken before the refresh, which replaces the state's own.
  const PanchangDay standard = state.selected_panchang;
  // Written straight into the settings, so nothing follows until refresh_all runs.
  state.settings.calculation = Calculation::precise;
  refresh_all(state);
  const EngineConfig config = engine_config(state.settings);
  // The expected values are computed directly from the changed settings, so a view that kept old
  // results would differ.
  EXPECT_EQ(state.selected_panchang,
            compute_panchang(state.selected_date, config, ClockFormat::hour12));
  // Shows that the setting makes a difference at all; without this the comparison above would also
  // hold if the engine ignored it.
  EXPECT_NE(state.selected_panchang.moonrise, standard.moonrise);
  EXPECT_EQ(std::get<HoraDay>(state.today_day).sunrise,
            std::get<HoraDay>(build_hora_day(state.today, config)).sunrise);
  // The table is obtained through graha_table_of rather than from a field, so its path from the
  // settings is checked separately.
  EXPECT_EQ(graha_table_of(state).ayanamsa,
            compute_graha_table(state.selected_date, state.today, testing::START, config,
                                ClockFormat::hour12)
                .ayanamsa);
}

}  // namespace
}  // namespace orbilane
