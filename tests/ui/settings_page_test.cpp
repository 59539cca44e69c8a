/*
 * Drives the settings page through a headless GUI the way a user would, with clicks, typed keys,
 * drags and the wheel, and checks the application state, the recorded saves and the text drawn. A
 * shared fixture owns the fake services, the state built from them and the GUI whose callback
 * draws that state on each frame. Input takes effect only when a frame runs, so most steps are
 * followed by one or more frames before anything is read. Time passes only when the fake clock is
 * advanced. Some tests also write pictures for looking at.
 */
#include "ui/settings_page.h"

#include <GLFW/glfw3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>
#include <functional>
#include <set>
#include <string>

#include "app/app_fixture.h"
#include "app/frame_loop.h"
#include "platform/fake/fake_desktop_appearance.h"
#include "support/headless_gui.h"
#include "support/offscreen_gl.h"
#include "ui/details_window.h"
#include "ui/view_style.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using ::testing::ElementsAre;
using testing::HeadlessGui;
using ::testing::IsEmpty;
using testing::TextRun;

// 10:00 AM EST on Thursday 5 March 2026 in New York.
using testing::START;

// The members depend on each other in the order they are declared: the state is made by `fixture`,
// and the callback of `gui` reads the state. Tests change `state` directly or through input, then
// run a frame to see the result.
class SettingsPage : public ::testing::Test {
 protected:
  // A derived fixture can pass another start time or other settings; the theme goes to the GUI as
  // well as into the state.
  explicit SettingsPage(UtcDateTime start = START, AppSettings settings = default_settings())
      : fixture(start),
        state(fixture.make(settings)),
        gui(
            [this] {
              handle_shortcuts(state, ui::shortcut_keys(testing::glfw_shortcut_key_codes()));
              ui::draw_details_window(state);
            },
            {.theme = settings.theme}) {
    // Fonts and page are set before the first frames run below, so these already draw the settings
    // page with the window's own fonts.
    ui::use_window_fonts(testing::shared_window_fonts());
    state.page = Page::settings;
    // The fake menu begins with the same tick as the setting, so a later difference must come from
    // a click.
    fixture.status_item.checked[static_cast<std::size_t>(TrayMenuItem::launch_at_login)] =
        state.settings.launch_at_login;
    gui.frame(3);
  }

  std::optional<TextRun> find(std::string_view text) const { return gui.drawn().find_text(text); }
  bool shows(std::string_view text) const { return find(text).has_value(); }

  // The last run reading `text`: an open list is drawn after the box that
  // shows the same label.
  std::optional<TextRun> find_last(std::string_view text) const {
    // Runs are visited in drawing order and each match replaces the one before, so the topmost is
    // left. Empty when nothing matches.
    std::optional<TextRun> last;
    for (const TextRun& run : gui.drawn().texts()) {
      if (run.text == text) last = run;
    }
    return last;
  }

  // Opens the drop-down box that shows `current` and picks `item`.
  void choose(std::string_view current, std::string_view item) {
    // A failed ASSERT leaves only this helper; the calling test runs on and reports its own checks
    // too.
    ASSERT_TRUE(gui.click(current)) << current;
    // The list opens with the click and needs a frame before its entries can be found.
    gui.frame();
    const auto entry = find_last(item);
    ASSERT_TRUE(entry) << item;
    gui.click_at(entry->centre());
  }

  // Scrolls the page's list to its end, where the buttons are.
  void scroll_to_buttons() {
    // The wheel acts on what is under the mouse, so a label of the list gives the position.
    // "Latitude:" must be on screen, since the result is used unchecked. The step is far larger
    // than needed and the list stops at its end.
    gui.wheel(find("Latitude:")->centre(), -40.0f);
    gui.frame();
  }

  // Holds the left button down at `from`, moves by each step in turn (one
  // frame each) and lets go. `each` runs after every step.
  void drag(
      ImVec2 from, const std::vector<float>& steps, const std::function<void()>& each = [] {}) {
    ImGuiIO& io = gui.io();
    // The mouse arrives one frame before the press, so that ImGui already knows the item under it
    // when the button goes down.
    io.MousePos = from;
    gui.frame();
    io.MouseDown[0] = true;
    gui.frame();
    for (const float step : steps) {
      // Steps are relative and add up. `each` is called after the frame, so it sees the state with
      // this step applied.
      io.MousePos.x += step;
      gui.frame();
      each();
    }
    io.MouseDown[0] = false;
    gui.frame();
  }

  // The field drawn to the right of a row label.
  ImVec2 field_right_of(std::string_view label, float offset = 40.0f) const {
    // Used without a check, so the label must be visible. The default 40 points reach past the gap
    // into the field, at the height of the label's middle.
    const auto run = find(label);
    return ImVec2(run->max.x + offset, run->centre().y);
  }

  // Keep this order: the constructor builds `state` from `fixture`, and `gui` draws `state`.
  AppFixture fixture;
  AppState state;
  HeadlessGui gui;
};

TEST_F(SettingsPage, TypingAZoneNameSavesAndRecomputesOncePerCharacter) {
  gui.click_at(field_right_of("IANA Timezone:"));
  // Ctrl+A selects the old name, so the first character replaces it and does not add to it.
  gui.key(GLFW_KEY_A, true);
  const std::string name = "Asia/Tokyo";
  // After "A" there is one save holding "A", after "As" a second one, up to ten for the whole
  // name.
  for (std::size_t i = 0; i < name.size(); ++i) {
    gui.type(name.substr(i, 1));
    gui.frame();
    ASSERT_EQ(fixture.saves.size(), i + 1);
    EXPECT_EQ(fixture.saves.back().timezone, name.substr(0, i + 1));
    // Names the database lacks read as New York until the name is whole.
    const auto& day = std::get<HoraDay>(state.today_day);
    EXPECT_EQ(day.zone.name(), i + 1 < name.size() ? "America/New_York" : "Asia/Tokyo");
  }
  EXPECT_EQ(state.settings.timezone, "Asia/Tokyo");
  EXPECT_TRUE(shows("Settings saved and applied"));
}

TEST_F(SettingsPage, AnUnknownZoneIsWarnedAboutAndASuggestionMendsIt) {
  const std::string warning =
      "Unknown time zone: times use America/New_York until a valid name is entered";
  EXPECT_FALSE(shows(warning));
  // A partial name is kept as the setting and not rejected, so the page has to say which zone the
  // times really use. The confirmation must give way to this warning.
  gui.click_at(field_right_of("IANA Timezone:"));
  gui.key(GLFW_KEY_A, true);
  gui.type("Kolk");
  gui.frame(2);
  // Stored as typed, and saved, but not confirmed as applied.
  EXPECT_EQ(state.settings.timezone, "Kolk");
  EXPECT_EQ(fixture.saves.back().timezone, "Kolk");
  EXPECT_TRUE(shows(warning));
  EXPECT_FALSE(shows("Settings saved and applied"));
  // "Kolk" is only a part of the zone's name, yet it brings up the full name, and clicking that
  // replaces what was typed.
  ASSERT_TRUE(gui.click("Asia/Kolkata"));
  gui.frame(2);
  EXPECT_EQ(state.settings.timezone, "Asia/Kolkata");
  EXPECT_EQ(fixture.saves.back().timezone, "Asia/Kolkata");
  EXPECT_FALSE(shows(warning));
  EXPECT_TRUE(shows("Settings saved and applied"));
}

TEST_F(SettingsPage, TheLocationNameIsEditedAndSavedLikeAnyRow) {
  gui.click_at(field_right_of("Location name:"));
  gui.key(GLFW_KEY_A, true);
  // Typed in one go after selecting the old name; the checks look only at the last save, not at
  // how many there were.
  gui.type("Home");
  gui.frame(2);
  EXPECT_EQ(state.settings.location_name, "Home");
  EXPECT_EQ(fixture.saves.back().location_name, "Home");
  EXPECT_TRUE(shows("Settings saved and applied"));
}

TEST_F(SettingsPage, ChoosingTheChosenItemChangesNothing) {
  // The closed box and its list entry both read "Full"; find_last picks the one in the list.
  choose("Full", "Full");
  gui.frame(2);
  EXPECT_THAT(fixture.saves, IsEmpty());
  EXPECT_FALSE(shows("Settings saved and applied"));
}

// `current` is the label the closed box shows before the change, and `applied` is asked about both
// the live settings and the saved copy.
struct DropDownCase {
  std::string current;
  std::string pick;
  std::function<bool(const AppSettings&)> applied;
};

TEST_F(SettingsPage, EveryDropDownStoresItsChoice) {
  // All cases run on one page, one after the other, and the changes add up. Each `current` must
  // therefore still be the shown label when its turn comes.
  const std::vector<DropDownCase> cases{
      {"Proportional (12 day + 12 night)", "Equal 60-minute horas from sunrise",
       [](const AppSettings& s) { return s.hora_system == HoraSystem::equal60_min; }},
      {"Weekday order from hora lord", "Chaldean order from hora lord",
       [](const AppSettings& s) { return s.sub_hora_order == SubHoraOrder::chaldean; }},
      {"Upper limb + refraction (-0.833°)", "Disc center, no refraction (0.0°)",
       [](const AppSettings& s) {
         return s.sunrise_definition == SunriseDefinition::disc_center_geometric;
       }},
      {"Built-in formulas", "Swiss Ephemeris (precise)",
       [](const AppSettings& s) { return s.calculation == Calculation::precise; }},
      {"Full", "Minimal",
       [](const AppSettings& s) { return s.display_mode == DisplayMode::minimal; }},
      {"Glyphs (♄ ☉ ☽ ♂ ☿ ♃ ♀)", "3-letter names (Sat, Sun, Moo...)",
       [](const AppSettings& s) { return s.planet_labels == PlanetLabels::short_names; }},
      {"12-hour (no AM/PM in ticker)", "24-hour",
       [](const AppSettings& s) { return s.clock_format == ClockFormat::hour24; }},
      {"Follow system", "Dark", [](const AppSettings& s) { return s.theme == Theme::dark; }},
      {"Docked in the panel", "Off (panel item only)",
       [](const AppSettings& s) { return s.windows_ticker_mode == WindowsTickerMode::off; }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const DropDownCase& c = cases[i];
    choose(c.current, c.pick);
    gui.frame();
    EXPECT_TRUE(c.applied(state.settings)) << c.pick;
    // One save per choice: a missing save or a second one for the same click would both fail here.
    ASSERT_EQ(fixture.saves.size(), i + 1) << c.pick;
    EXPECT_TRUE(c.applied(fixture.saves.back())) << c.pick;
    EXPECT_TRUE(shows(c.pick)) << "the closed box shows the new value";
  }
  // Applied in the frame of the change: the ticker is short and in 24 hours.
  EXPECT_EQ(state.ticker_title.find("AM"), std::string::npos) << state.ticker_title;
}

// The window's fill at a point of its left margin, which no frame covers.
ImU32 window_fill(const HeadlessGui& gui) {
  return *gui.drawn().fill_at({3.0f, 400.0f});
}

TEST_F(SettingsPage, FollowSystemTakesTheDesktopsSchemeLiveAndTheRowOverridesIt) {
  FakeDesktopAppearance desktop;
  // The state keeps only the address of this local object, so the frames that ask for the scheme
  // have to run within the test body.
  state.services.appearance = &desktop;
  gui.frame();
  EXPECT_EQ(window_fill(gui), ui::fixed_colour(0xF9FAFB));
  // Nothing but the desktop's answer changes, and a single frame is enough for the window to turn
  // dark.
  desktop.scheme = ColourScheme::dark;
  gui.frame();
  EXPECT_EQ(window_fill(gui), ui::fixed_colour(ui::palette_colour(0xF9FAFB, ColourScheme::dark)));
  // The desktop still reports dark here, so a light window proves that the setting wins over it.
  choose("Follow system", "Light");
  gui.frame();
  EXPECT_EQ(state.settings.theme, Theme::light);
  ASSERT_EQ(fixture.saves.size(), 1u);
  EXPECT_EQ(fixture.saves.back().theme, Theme::light);
  EXPECT_EQ(window_fill(gui), ui::fixed_colour(0xF9FAFB));
}

// Switched to the Swiss Ephemeris, the day page shows the same rows with the
// precise times and the real moonrise.
TEST_F(SettingsPage, PreciseCalculationReachesTheDayPage) {
  // A copy, because the choice below recomputes the state's own object in place.
  const PanchangDay standard = state.selected_panchang;
  choose("Built-in formulas", "Swiss Ephemeris (precise)");
  gui.frame();
  // A reference is enough here: nothing recomputes the day again before it is compared and shown.
  const PanchangDay& precise = state.selected_panchang;
  EXPECT_NE(precise.moonrise, standard.moonrise);
  EXPECT_NE(precise.tithi_end, standard.tithi_end);
  state.page = Page::schedule;
  gui.frame(2);
  EXPECT_TRUE(shows(fmt::format("Moonrise: {} to: {}", precise.moonrise, precise.moonset)));
  // The old line must be gone too, or the page might be showing both sets of times.
  EXPECT_FALSE(shows(fmt::format("Moonrise: {} to: {}", standard.moonrise, standard.moonset)));
  auto picture = testing::render_view_offscreen([&] { ui::draw_details_window(state); }, {}, 4);
  ASSERT_TRUE(std::holds_alternative<PixelBuffer>(picture)) << std::get<std::string>(picture);
  ASSERT_FALSE(testing::write_png(std::get<PixelBuffer>(picture), "day_page_precise.png"));
}

struct CheckBoxCase {
  std::string label;
  // A pointer to member lets one loop read the same setting from the live state and from the saved
  // copy.
  bool AppSettings::*field;
};

TEST_F(SettingsPage, EveryCheckBoxTogglesItsSetting) {
  const std::vector<CheckBoxCase> cases{
      {"Display all sub lords times in ticker", &AppSettings::display_all_sub_lord_times},
      {"Highlight active sub-hora [☽:9:32]", &AppSettings::highlight_active_sub_hora},
      {"Launch at login", &AppSettings::launch_at_login},
      {"Play sound when Hora changes", &AppSettings::play_hora_sound},
      {"Play sound when Sub-Hora changes", &AppSettings::play_sub_hora_sound},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const CheckBoxCase& c = cases[i];
    // The value is read first and expected to flip, so the test does not depend on which boxes are
    // ticked by default.
    const bool before = state.settings.*c.field;
    // Only text drawn in the frame can be found, so a row below the visible part has to be
    // scrolled to before it can be clicked.
    if (!shows(c.label)) scroll_to_buttons();
    ASSERT_TRUE(gui.click(c.label)) << c.label;
    EXPECT_EQ(state.settings.*c.field, !before) << c.label;
    ASSERT_EQ(fixture.saves.size(), i + 1) << c.label;
    EXPECT_EQ(fixture.saves.back().*c.field, !before) << c.label;
  }
  // The login registration and the menu follow their check box.
  EXPECT_THAT(fixture.login_changes, ElementsAre(false));
  // The constructor copied the setting's starting value into this tick, so it is clear only if the
  // click reached the menu.
  EXPECT_FALSE(
      fixture.status_item.checked[static_cast<std::size_t>(TrayMenuItem::launch_at_login)]);
}

TEST_F(SettingsPage, ShowsNoRowForSettingsThatDoNothingHereAndKeepsTheirValues) {
  // These three have no row on the page. They are given values by hand so that the save further
  // down can show whether they survive.
  state.settings.macos_show_icon = true;
  state.settings.macos_auto_shrink_for_notch = false;
  state.settings.auto_update = false;
  gui.frame(2);
  EXPECT_TRUE(shows("Ticker strip"));
  // Called at the top of the page and again at its end, since a row scrolled out of view would
  // also count as absent.
  const auto hidden_rows_absent = [&] {
    for (const char* label :
         {"Auto-shrink to Compact/Minimal on notched MacBooks",
          "Show current hora glyph icon on macOS menu bar",
          "Automatically download and install new Orbilane updates", "Windows ticker strip"}) {
      EXPECT_FALSE(shows(label)) << label;
    }
  };
  hidden_rows_absent();
  // Any change will do: a save writes the whole settings object, so the hidden values must go out
  // unchanged with it.
  ASSERT_TRUE(gui.click("Launch at login"));
  ASSERT_EQ(fixture.saves.size(), 1u);
  scroll_to_buttons();
  hidden_rows_absent();
  EXPECT_TRUE(fixture.saves.back().macos_show_icon);
  EXPECT_FALSE(fixture.saves.back().macos_auto_shrink_for_notch);
  EXPECT_FALSE(fixture.saves.back().auto_update);
}

TEST_F(SettingsPage, LatitudeDragStopsAtItsLimit) {
  std::vector<double> seen;
  // Eight steps of 200 points would add 80 degrees at 0.05 per point, more than enough to pass the
  // limit from New York's latitude. The value must stop exactly at 89.9.
  drag(field_right_of("Latitude:"), std::vector<float>(8, 200.0f),
       [&] { seen.push_back(state.settings.latitude); });
  EXPECT_EQ(state.settings.latitude, 89.9);
  EXPECT_EQ(fixture.saves.back().latitude, 89.9);
  // 0.05 degrees per point of movement, until the limit.
  EXPECT_NEAR(seen[1] - seen[0], 10.0, 0.01);
  // 6000 points to the left, far past the western end, where the value is held at exactly -180.
  drag(field_right_of("Longitude:"), std::vector<float>(20, -300.0f));
  EXPECT_EQ(state.settings.longitude, -180.0);
}

TEST_F(SettingsPage, OffsetSliderMovesInHalfMinuteSteps) {
  // The slider shows its value as text, which gives the drag its starting point.
  const auto value = find("0.0");
  ASSERT_TRUE(value);
  std::set<double> seen;
  std::size_t changes = 0;
  double last = state.settings.sunrise_offset_minutes;
  // The first step goes 450 points left, past the low end. The other 129 steps of 7 points add up
  // to 903 to the right, enough to cross the whole slider in small moves.
  std::vector<float> steps(130, 7.0f);
  steps.front() = -450.0f;
  drag(value->centre(), steps, [&] {
    const double minutes = state.settings.sunrise_offset_minutes;
    // Twice a half-minute value is a whole number: 2.5 gives 5, while 2.3 gives 4.6 and would
    // fail.
    EXPECT_EQ(std::round(minutes * 2.0), minutes * 2.0) << minutes;
    seen.insert(minutes);
    // Moves that stay within one step leave the value alone and are not counted, so this total can
    // be compared with the number of saves.
    if (minutes != last) ++changes;
    last = minutes;
  });
  // The set is sorted, so its first and last entries are the lowest and highest values reached.
  EXPECT_EQ(*seen.begin(), -5.0);
  EXPECT_EQ(*seen.rbegin(), 5.0);
  EXPECT_EQ(seen.size(), 21u) << "every half minute from -5 to 5";
  EXPECT_EQ(fixture.saves.size(), changes) << "only a new step saves";
}

TEST_F(SettingsPage, ExportButtonsCopyAndTheMessageStaysTwoSeconds) {
  scroll_to_buttons();
  ASSERT_TRUE(gui.click("Copy Ticker"));
  // The clipboard receives the same text the ticker shows, and only once.
  EXPECT_THAT(fixture.clipboard.texts, ElementsAre(state.ticker_title));
  const auto message = find("Copied ticker text to clipboard");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->colour, ui::colour(0x107C32));
  // At 2.9 seconds the message is still drawn; 100 ms later, at 3 seconds, it is gone.
  fixture.clock.advance(std::chrono::milliseconds(2900));
  gui.frame();
  EXPECT_TRUE(shows("Copied ticker text to clipboard"));
  fixture.clock.advance(std::chrono::milliseconds(100));
  gui.frame();
  EXPECT_FALSE(shows("Copied ticker text to clipboard"));
  EXPECT_THAT(fixture.saves, IsEmpty()) << "an export is no change of the settings";

  ASSERT_TRUE(gui.click("Copy Share Card (Image)"));
  EXPECT_EQ(fixture.clipboard.images.size(), 1u);
}

// A full disk: the page says the save failed, never that it succeeded, and
// keeps saying so.
TEST_F(SettingsPage, AFailedSaveIsShownInPlaceOfTheConfirmation) {
  // From here on the fake store answers every save with this failure.
  fixture.save_error = Failure{"No space left on device"};
  gui.click_at(field_right_of("IANA Timezone:"));
  gui.type("x");
  gui.frame(2);
  EXPECT_TRUE(shows("Could not save settings: No space left on device"));
  EXPECT_FALSE(shows("Settings saved and applied"));
  // Far longer than a confirmation stays on the page; a failure does not run out with time.
  fixture.clock.advance(std::chrono::seconds(10));
  gui.frame();
  EXPECT_TRUE(shows("Could not save settings: No space left on device"));
  // The fake records the settings it was handed even when it reports a failure, so this shows that
  // a save was tried.
  ASSERT_FALSE(fixture.saves.empty());
}

TEST_F(SettingsPage, AMessageFromTheDayPageFiveSecondsAgoIsNotShown) {
  state.page = Page::schedule;
  set_status_message(state, "Copied current ticker string to clipboard");
  gui.frame();
  // The message's age counts from when it was set, so changing the page afterwards does not bring
  // it back.
  fixture.clock.advance(std::chrono::seconds(5));
  state.page = Page::settings;
  gui.frame(2);
  EXPECT_FALSE(shows("Copied current ticker string to clipboard"));
}

TEST_F(SettingsPage, QuitAndBackToSchedule) {
  ASSERT_TRUE(gui.click("Back to Schedule"));
  EXPECT_EQ(state.page, Page::schedule);
  // The click above left the settings page, so it is opened again by hand for the second button.
  state.page = Page::settings;
  gui.frame(2);
  scroll_to_buttons();
  ASSERT_TRUE(gui.click("Quit Orbilane"));
  // The button only raises a flag in the state, so the test can go on and read it.
  EXPECT_TRUE(state.quit_requested);
}

// 11 PM UTC: 8 AM on 6 March in Tokyo, 6 PM on 5 March in New York; the
// Vedic days differ.
class SettingsPageInTokyo : public SettingsPage {
 protected:
  // Static because it is called for an argument of the base constructor, before the object itself
  // exists. Zone, place, theme and login setting differ from the defaults, so that the reset has
  // something to undo in each.
  static AppSettings tokyo() {
    AppSettings settings = default_settings();
    settings.location_name = "Tokyo, Japan";
    settings.timezone = "Asia/Tokyo";
    settings.latitude = 35.6762;
    settings.longitude = 139.6503;
    settings.theme = Theme::dark;
    // Off here and on by default, so the reset must switch the login registration on.
    settings.launch_at_login = false;
    return settings;
  }
  SettingsPageInTokyo() : SettingsPage(at(2026, 3, 5, 23, 0), tokyo()) {}
};

TEST_F(SettingsPageInTokyo, ResetToDefaultsBringsNewYorkBackAndTheDayFollows) {
  // Without this starting date, the change to 5 March after the reset would prove nothing.
  ASSERT_EQ(state.selected_date, (CivilDate{2026, 3, 6}));
  scroll_to_buttons();
  ASSERT_TRUE(gui.click("Reset to Defaults"));
  EXPECT_EQ(state.settings, default_settings());
  // Several settings change at once, but the reset must write them in a single save.
  ASSERT_EQ(fixture.saves.size(), 1u);
  EXPECT_EQ(fixture.saves[0], default_settings());
  EXPECT_THAT(fixture.login_changes, ElementsAre(true)) << "the registration follows the reset";
  EXPECT_EQ(state.selected_date, (CivilDate{2026, 3, 5}));
  gui.frame();
  EXPECT_TRUE(shows("New York, NY"));
  EXPECT_TRUE(shows("03(Mar)/05(Thu)/2026"));
  EXPECT_TRUE(shows("Settings saved and applied"));
  // The dark look gives way to the light one of the default theme.
  ImGuiStyle light;
  // A fresh copy of ImGui's own light style serves as the reference, so no colour value has to be
  // written down here.
  ImGui::StyleColorsLight(&light);
  // ImGui::GetStyle reads the current context, so the one of `gui` has to be current for the
  // comparison.
  gui.io();
  EXPECT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].x, light.Colors[ImGuiCol_WindowBg].x);
}

// The Alerts section: the lords and moments as check boxes, the lead and
// quiet hours, each saved at once; then a picture of it to look at.
TEST_F(SettingsPage, AlertsSectionEditsTheAlertRulesAndIsPictured) {
  // The renderer is tied to this GUI from the start, so the picture at the end shows the page with
  // all the edits made on the way.
  auto made = testing::OffscreenGl::create(gui);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<testing::OffscreenGl>>(made))
      << std::get<std::string>(made);
  testing::OffscreenGl& gl = *std::get<std::unique_ptr<testing::OffscreenGl>>(made);
  gui.frame(2);
  scroll_to_buttons();
  ASSERT_TRUE(shows("Alerts"));
  ASSERT_TRUE(gui.click("Jupiter"));
  ASSERT_TRUE(gui.click("Rahu Kalam"));
  ASSERT_TRUE(gui.click("Brahma Muhurta"));
  ASSERT_TRUE(gui.click("Sun"));
  // Sun was clicked after Jupiter but stands first: the lords are kept in a fixed order and not in
  // the order of the clicks.
  EXPECT_THAT(state.settings.alert_hora_lords, ElementsAre(Planet::sun, Planet::jupiter));
  EXPECT_THAT(state.settings.alert_periods,
              ElementsAre(AlertPeriod::rahu_kalam, AlertPeriod::brahma_muhurta));
  // A second click on the same lord takes it out again and leaves the other one in place.
  ASSERT_TRUE(gui.click("Sun"));
  EXPECT_THAT(state.settings.alert_hora_lords, ElementsAre(Planet::jupiter));
  // Four boxes ticked and one cleared: five clicks, five saves.
  ASSERT_EQ(fixture.saves.size(), 5u);
  EXPECT_EQ(fixture.saves.back().alert_periods, state.settings.alert_periods);
  // The alerts follow at once: Jupiter's Horas and the two moments.
  begin_frame(state, false);
  // The GUI callback only handles shortcuts and draws. The alerts are worked out by begin_frame,
  // which is why it was called by hand.
  EXPECT_FALSE(state.alert_run.alerts.empty());

  ASSERT_TRUE(gui.click("Quiet hours"));
  // Ticking the box fills in a range from 22:00 to 06:00, with no typing needed.
  EXPECT_EQ(state.settings.alert_quiet_hours, (QuietHours{{22, 0}, {6, 0}}));
  gui.frame();
  // A time that does not read as HH:MM is not taken; one that does is.
  ASSERT_TRUE(gui.click("22:00"));
  // End puts the cursor behind the text wherever the click left it, and five Backspaces then
  // remove the five characters of "22:00".
  gui.key(GLFW_KEY_END);
  for (int i = 0; i < 5; ++i) gui.key(GLFW_KEY_BACKSPACE);
  gui.type("21:3");
  gui.frame();
  // With "21:3" in the field the old range stays in force; the final "0" completes 21:30 and only
  // then is it stored.
  EXPECT_EQ(state.settings.alert_quiet_hours, (QuietHours{{22, 0}, {6, 0}}));
  gui.type("0");
  gui.frame();
  EXPECT_EQ(state.settings.alert_quiet_hours, (QuietHours{{21, 30}, {6, 0}}));
  gui.frame(2);
  ASSERT_FALSE(testing::write_png(gl.render(), "settings_alerts.png"));
}

// Builds its own state without the fixture class, because render_view_offscreen brings a GUI of
// its own.
TEST(SettingsPagePicture, RendersOffscreen) {
  AppFixture fixture(START);
  AppState state = fixture.make();
  state.page = Page::settings;
  ui::use_window_fonts(testing::shared_window_fonts());
  auto picture = testing::render_view_offscreen([&] { ui::draw_details_window(state); }, {}, 4);
  ASSERT_TRUE(std::holds_alternative<PixelBuffer>(picture)) << std::get<std::string>(picture);
  const PixelBuffer& image = std::get<PixelBuffer>(picture);
  ASSERT_FALSE(testing::write_png(image, "settings_page.png"));
  // The same point in the left margin that window_fill reads, here taken from the painted pixels.
  EXPECT_EQ(testing::rgb_at(image, 3, 400), 0xF9FAFBu) << "panel fill";

  // The failure of a save, where the confirmation would stand.
  set_failure_message(state, "Could not save settings: No space left on device");
  // Assigning a new picture replaces the pixels that `image` refers to, so `image` must not be
  // read after this.
  picture = testing::render_view_offscreen([&] { ui::draw_details_window(state); }, {}, 4);
  ASSERT_TRUE(std::holds_alternative<PixelBuffer>(picture)) << std::get<std::string>(picture);
  ASSERT_FALSE(testing::write_png(std::get<PixelBuffer>(picture), "settings_save_failure.png"));
}

}  // namespace
}  // namespace orbilane
