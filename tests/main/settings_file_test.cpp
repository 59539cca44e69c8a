/*
 * Checks how the settings file is found, read, repaired, saved and watched for changes. Most tests
 * write a file into a temporary configuration folder, load it, and then look at the settings
 * returned, the notice and what is now on disk. Three outcomes are kept apart: a bad value resets
 * its own key, text that is not TOML gives way to the defaults, and a path that cannot be read is
 * left as it is. In the first two the earlier text is kept at kept_settings_path(). The last test
 * covers the environment variables that choose the folder.
 */
#include "main/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/config_dir.h"
#include "support/cli_runner.h"
#include "support/results.h"

namespace orbilane {
namespace {

using testing::read_text_file;
using testing::SUCCEEDED;
using testing::TempDir;
using testing::write_text_file;

// Points the configuration folder at a fresh temporary XDG_CONFIG_HOME.
class SettingsFileTest : public ::testing::Test {
 protected:
  // The variable has to be set before a test calls load_settings or save_settings, since
  // config_dir() reads it to choose the folder. Without it those calls would work on the real
  // settings of whoever runs the tests.
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", temp.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
  // Spells the path out instead of asking the code under test for it, so a change of folder or
  // file name shows up as a failure. Neither the folder nor the file exists until a test or a save
  // creates it.
  std::filesystem::path file() const { return temp.path() / "orbilane" / "settings.toml"; }

  // GoogleTest builds a new fixture object for each test, so no file passes from one test to the
  // next.
  TempDir temp;
};

// Uses EXPECT_EQ because GoogleTest's ASSERT macros return without a value and so do not compile
// in a function that returns a string.
std::string serialized(const AppSettings& settings) {
  std::string text;
  EXPECT_EQ(serialize_settings(settings, text), SUCCEEDED);
  return text;
}

// Loading has a side effect here: it creates the file. The floating position has no value by
// default and TOML has no null, so its key is left out altogether. The first line is 31 characters
// long with its line feed, and an offset of zero is written as 0.0 so that it stays a float.
TEST_F(SettingsFileTest, MissingFileWritesTheDefaults) {
  EXPECT_EQ(load_settings(), default_settings());
  const std::string text = read_text_file(file());
  EXPECT_EQ(text, serialized(default_settings()));
  EXPECT_EQ(text.find("windows_floating_pos"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 28);
  EXPECT_EQ(text.substr(0, 31), "location_name = \"New York, NY\"\n");
  EXPECT_NE(text.find("\nlatitude = 40.7128\nlongitude = -74.006\n"), std::string::npos);
  EXPECT_NE(text.find("\nsunrise_offset_minutes = 0.0\n"), std::string::npos);
}

// Keys that are absent take their defaults in memory only. Absence is not a problem to repair, so
// a short file written by hand has to stay byte for byte as it was.
TEST_F(SettingsFileTest, PartialFileLoadsAndIsNotRewritten) {
  write_text_file(file(), "latitude = 12.5\n");
  AppSettings expected = default_settings();
  expected.latitude = 12.5;
  EXPECT_EQ(load_settings(), expected);
  EXPECT_EQ(read_text_file(file()), "latitude = 12.5\n");
}

TEST_F(SettingsFileTest, AFileThatIsNotTomlIsReplacedByTheDefaults) {
  // The last entry starts with a NUL byte, so its length of 9 is given: three control bytes and
  // the six letters of "binary". Without the length the string would end at the NUL and be empty,
  // and an empty document is valid TOML.
  const std::vector<std::string> unusable = {
      "this is not toml\n",
      "location_name = \"\xff\xfe\"\n",  // not UTF-8
      std::string("\0\1\2binary", 9),
  };
  for (const auto& text : unusable) {
    write_text_file(file(), text);
    EXPECT_EQ(load_settings(), default_settings()) << text;
    EXPECT_EQ(read_text_file(file()), serialized(default_settings())) << text;
  }
}

// Each entry is one bad line and the key that it should reset. The key is needed for the notice,
// which has to name what went back to its default.
TEST_F(SettingsFileTest, ABadValueCostsOnlyItsOwnKey) {
  const std::vector<std::pair<std::string, std::string>> bad_values = {
      {"display_mode = \"Full\"\n", "display_mode"},         // enumeration words are case-sensitive
      {"latitude = \"40\"\n", "latitude"},                   // wrong type
      {"sub_horas_per_hora = 6.0\n", "sub_horas_per_hora"},  // a float for an integer
      {"sub_horas_per_hora = -1\n", "sub_horas_per_hora"},   // negative count
      {"highlight_active_sub_hora = 1\n", "highlight_active_sub_hora"},
      {"windows_floating_pos = [1]\n", "windows_floating_pos"},              // not a pair
      {"windows_floating_pos = [1, 2.5]\n", "windows_floating_pos"},         // not integers
      {"windows_floating_pos = [1, 4294967296]\n", "windows_floating_pos"},  // beyond 32 bits
      {"alert_hora_lords = [\"Jupiter\"]\n", "alert_hora_lords"},            // words are lower case
      {"alert_hora_lords = \"jupiter\"\n", "alert_hora_lords"},              // not a list
      {"alert_periods = [\"rahu_kalam\", 3]\n", "alert_periods"},            // not all words
      {"alert_lead_minutes = 121\n", "alert_lead_minutes"},                  // beyond two hours
      {"alert_lead_minutes = -1\n", "alert_lead_minutes"},
      {"alert_lead_minutes = 10.0\n", "alert_lead_minutes"},
      {"alert_quiet_hours = [\"22:00\"]\n", "alert_quiet_hours"},            // one end only
      {"alert_quiet_hours = [\"22:00\", \"6:00\"]\n", "alert_quiet_hours"},  // not HH:MM
      {"alert_quiet_hours = [\"24:00\", \"06:00\"]\n", "alert_quiet_hours"},
  };
  // Every other key holds a value of its own, which must survive.
  const std::string kept_lines =
      "location_name = \"Pune, Maharashtra, India\"\nlongitude = 73.8554\n"
      "timezone = \"Asia/Kolkata\"\ntheme = \"dark\"\n";
  // One expected value serves all the cases, because the bad key falls back to its default
  // whatever was wrong with it. The four kept keys do not occur in bad_values; a key given twice
  // would make the document invalid TOML and lose the kept values too.
  AppSettings expected = default_settings();
  expected.location_name = "Pune, Maharashtra, India";
  expected.longitude = 73.8554;
  expected.timezone = "Asia/Kolkata";
  expected.theme = Theme::dark;
  for (const auto& [line, key] : bad_values) {
    // The files are not cleared between rounds, so each load has to leave the newest bad text in
    // the kept copy, over that of the round before.
    write_text_file(file(), kept_lines + line);
    const LoadedSettings loaded = load_settings_with_notice();
    EXPECT_EQ(loaded.settings, expected) << line;
    EXPECT_EQ(read_text_file(file()), serialized(expected)) << line;
    EXPECT_EQ(read_text_file(kept_settings_path()), kept_lines + line);
    ASSERT_TRUE(loaded.notice.has_value()) << line;
    // With a single key the notice says "at its default"; with several it says "at their
    // defaults".
    EXPECT_NE(loaded.notice->find("; the file is kept as " + kept_settings_path().string() +
                                  " and rewritten with " + key + " at its default"),
              std::string::npos)
        << *loaded.notice;
  }
}

TEST_F(SettingsFileTest, ProblemsNameTheKeyTheLineAndTheReason) {
  struct Case {
    std::string text;
    SettingsProblem problem;
  };
  const std::vector<Case> value_cases = {
      {"theme = \"dark\"\ndisplay_mode = \"compakt\"\n",
       {2, "display_mode must be one of \"full\", \"compact\", \"minimal\", not \"compakt\""}},
      {"latitude = \"22.5\"\n", {1, "latitude must be a number, not a string"}},
      {"calculation = \"Precise\"\n",
       {1, "calculation must be one of \"standard\", \"precise\", not \"Precise\""}},
      // nan and inf are TOML, but no setting can use them.
      {"latitude = nan\n", {1, "latitude must be a finite number, not nan"}},
      {"\n\nlongitude = -inf\n", {3, "longitude must be a finite number, not -inf"}},
      {"sunrise_offset_minutes = +inf\n",
       {1, "sunrise_offset_minutes must be a finite number, not inf"}},
      {"sub_horas_per_hora = -1\n", {1, "sub_horas_per_hora must be 0 or more, not -1"}},
      {"auto_update = 1\n", {1, "auto_update must be true or false, not an integer"}},
      {"windows_floating_pos = [1]\n",
       {1, "windows_floating_pos must be two 32-bit whole numbers, as in [10, 20]"}},
      {"alert_periods = [\"sunrise\", \"rahu\"]\n",
       {1,
        "alert_periods must be a list of \"rahu_kalam\", \"yamaganda\", \"gulikai_kalam\", "
        "\"dur_muhurtam\", \"varjyam\", \"abhijit\", \"brahma_muhurta\", \"sunrise\""}},
      {"alert_lead_minutes = 500\n", {1, "alert_lead_minutes must be 0 to 120, not 500"}},
      {"alert_quiet_hours = \"22:00-06:00\"\n",
       {1, "alert_quiet_hours must be [] or two local times, as in [\"22:00\", \"06:00\"]"}},
  };
  // A bad value still yields settings, and the key is listed in reset with its problem. The rfind
  // call with position 0 tests for a prefix: each reason has to open with the key and "must be".
  for (const auto& c : value_cases) {
    const ParsedSettings parsed = parse_settings(c.text);
    EXPECT_TRUE(parsed.settings.has_value()) << c.text;
    ASSERT_EQ(parsed.reset.size(), 1u) << c.text;
    EXPECT_EQ(parsed.reset[0].problem, c.problem) << c.text;
    EXPECT_EQ(c.problem.reason.rfind(parsed.reset[0].key + " must be ", 0), 0u) << c.text;
  }
  const std::vector<Case> document_cases = {
      {"a = 1\n\xff\n", {2, "not valid UTF-8"}},
      // Inputs that took toml++ 3.3.0 into undefined behaviour.
      {"[.", {1, "Error while parsing key: expected a key, saw '.'"}},
      {"a=[}", {1, "Error while parsing value: expected a value, saw '}'"}},
  };
  for (const auto& c : document_cases) {
    const ParsedSettings parsed = parse_settings(c.text);
    EXPECT_FALSE(parsed.settings.has_value()) << c.text;
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
  }
}

TEST_F(SettingsFileTest, ANonAsciiLetterAfterALineEndingBackslashReads) {
  // toml++ 3.3.0 reached its "unreachable" branch on this valid file.
  const ParsedSettings parsed = parse_settings("location_name = \"\"\"Am \\\n Ölberg\"\"\"\n");
  ASSERT_TRUE(parsed.settings.has_value()) << parsed.problem.reason;
  // A backslash at the end of a line in a multi-line string removes the line feed and the white
  // space after it. The space before the backslash stays, which leaves exactly one between the two
  // words.
  EXPECT_EQ(parsed.settings->location_name, "Am Ölberg");
}

// Both problems have to be gathered in one load. The first load already rewrites the file, so a
// problem left out of this notice would not be reported later.
TEST_F(SettingsFileTest, BadValuesAreKeptInTheBadFileAndReportedOnce) {
  const std::string typos =
      "location_name = \"Pune\"\ndisplay_mode = \"compakt\"\nlatitude = \"18.5\"\n";
  write_text_file(file(), typos);
  const LoadedSettings loaded = load_settings_with_notice();
  AppSettings expected = default_settings();
  expected.location_name = "Pune";
  EXPECT_EQ(loaded.settings, expected);
  // The rewritten file holds the complete set of keys, with the good location_name carried over
  // and the two bad keys at their defaults.
  EXPECT_EQ(read_text_file(file()), serialized(expected));
  EXPECT_EQ(read_text_file(kept_settings_path()), typos);
  ASSERT_TRUE(loaded.notice.has_value());
  EXPECT_EQ(*loaded.notice,
            "orbilane: " + file().string() +
                " line 2: display_mode must be one of \"full\", \"compact\", \"minimal\", not "
                "\"compakt\"; line 3: latitude must be a number, not a string; the file is kept "
                "as " +
                kept_settings_path().string() +
                " and rewritten with display_mode and latitude at their defaults");
  // The next start finds the mended file and says nothing.
  EXPECT_FALSE(load_settings_with_notice().notice.has_value());
  // The second load must not put the mended file over the kept copy, or the user's own text would
  // be lost.
  EXPECT_EQ(read_text_file(kept_settings_path()), typos);
}

TEST_F(SettingsFileTest, AFileThatIsNotTomlIsKeptBesideTheDefaults) {
  const std::string broken = "location_name = \"Pune\"\ndisplay_mode = compact\n";
  write_text_file(file(), broken);
  const LoadedSettings loaded = load_settings_with_notice();
  EXPECT_EQ(loaded.settings, default_settings());
  EXPECT_EQ(read_text_file(kept_settings_path()), broken);
  ASSERT_TRUE(loaded.notice.has_value());
  EXPECT_NE(loaded.notice->find("line 2: "), std::string::npos) << *loaded.notice;
  EXPECT_NE(loaded.notice->find("; the file is kept as " + kept_settings_path().string() +
                                " and replaced by the defaults"),
            std::string::npos)
      << *loaded.notice;
}

// Each case puts something other than a readable regular file at the settings path. Opening a fifo
// for reading normally waits for a writer, so the load has to turn it down without hanging. The
// link names itself, as its relative target is resolved in its own folder. The last two reasons
// are the system's own error texts.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsLeftAloneForThisRun) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path&);
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"fifo", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0644); },
       "not a regular file"},
      {"symlink loop",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.filename(), p); },
       "Too many levels of symbolic links"},
      {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "Is a directory"},
  };
  for (const auto& c : cases) {
    // Clears what the case before left, then creates the parent folder alone, so that make() can
    // put its own object at the settings path.
    std::filesystem::remove_all(temp.path() / "orbilane");
    std::filesystem::create_directories(file().parent_path());
    c.make(file());
    // symlink_status looks at the link itself. A call that follows links would fail on the loop
    // and could not show that the link is still there.
    const auto before = std::filesystem::symlink_status(file()).type();
    const LoadedSettings loaded = load_settings_with_notice();
    EXPECT_EQ(loaded.settings, default_settings()) << c.name;
    EXPECT_EQ(loaded.notice, "orbilane: cannot read " + file().string() + ": " + c.reason +
                                 "; the defaults are used for this run")
        << c.name;
    EXPECT_EQ(std::filesystem::symlink_status(file()).type(), before) << c.name;
    // Nothing was read and nothing replaced, so there is no earlier text to keep.
    EXPECT_FALSE(std::filesystem::exists(kept_settings_path())) << c.name;
  }
}

// "Dark" is a bad value, as the words are case-sensitive, and this is what makes the load rewrite
// the file. A rewrite that renamed a new file onto the link's path would replace the link and
// leave the real file unchanged.
TEST_F(SettingsFileTest, ALinkedFileIsWrittenThroughItsLink) {
  // Dotfile managers keep the real file elsewhere and link to it.
  const std::filesystem::path real = temp.path() / "dotfiles" / "orbilane.toml";
  write_text_file(real, "theme = \"Dark\"\n");
  std::filesystem::create_directories(file().parent_path());
  std::filesystem::create_symlink(real, file());
  EXPECT_EQ(load_settings(), default_settings());
  EXPECT_TRUE(std::filesystem::is_symlink(file()));
  EXPECT_EQ(read_text_file(real), serialized(default_settings()));
  // The kept copy holds the text that was read through the link.
  EXPECT_EQ(read_text_file(kept_settings_path()), "theme = \"Dark\"\n");
}

// The conversion goes one way: 40 is taken for a float key, while 6.0 for an integer key such as
// sub_horas_per_hora is a bad value.
TEST_F(SettingsFileTest, IntegersAreAcceptedForFloatKeys) {
  write_text_file(file(), "latitude = 40\nlongitude = -74\nsub_horas_per_hora = 20\n");
  const AppSettings loaded = load_settings();
  EXPECT_EQ(loaded.latitude, 40.0);
  EXPECT_EQ(loaded.longitude, -74.0);
  EXPECT_EQ(loaded.sub_horas_per_hora, 20u);  // stored as given; engines clamp it
}

// An unknown key is no problem to report, so loading leaves the file alone. A save writes the file
// anew from AppSettings, which has no place for such a key, and so drops it.
TEST_F(SettingsFileTest, UnknownKeySurvivesLoadAndDisappearsAtTheNextSave) {
  write_text_file(file(), "colour = \"red\"\ntheme = \"dark\"\n");
  AppSettings loaded = load_settings();
  EXPECT_EQ(loaded.theme, Theme::dark);
  EXPECT_NE(read_text_file(file()).find("colour"), std::string::npos);
  ASSERT_EQ(save_settings(loaded), SUCCEEDED);
  EXPECT_EQ(read_text_file(file()).find("colour"), std::string::npos);
}

// Saves awkward values, checks how some of them are spelled in the file, and then loads them back
// for a comparison of the whole struct.
TEST_F(SettingsFileTest, EveryValueRoundTrips) {
  AppSettings settings;
  // Holds characters that a TOML basic string has to escape: quotes, backslashes, a tab, a line
  // feed and the control character U+0001. The non-ASCII letters are expected to stay as they are.
  settings.location_name = "Zürich \"HQ\" C:\\path\ttab\nline ☉\x01";
  settings.latitude = 0.1;
  // A fixed number of decimals would turn this into zero, so the writer has to keep the exponent
  // or enough digits.
  settings.longitude = -1e-300;
  settings.timezone = "Asia/Calcutta";
  settings.hora_system = HoraSystem::equal60_min;
  settings.sub_horas_per_hora = 0;
  settings.sub_hora_order = SubHoraOrder::chaldean;
  settings.sunrise_definition = SunriseDefinition::disc_center_geometric;
  settings.sunrise_offset_minutes = -4.75;
  settings.display_mode = DisplayMode::minimal;
  settings.planet_labels = PlanetLabels::short_names;
  settings.clock_format = ClockFormat::hour24;
  settings.highlight_active_sub_hora = false;
  settings.display_all_sub_lord_times = true;
  settings.macos_attributed_styling = false;
  settings.macos_show_icon = true;
  settings.macos_auto_shrink_for_notch = false;
  settings.windows_ticker_mode = WindowsTickerMode::off;
  // These are the two ends of the 32-bit range. The lower one is written as a subtraction because
  // 2147483648 does not fit an int, so its negation would have a wider type and change the type of
  // the pair.
  settings.windows_floating_pos = std::pair{-2147483647 - 1, 2147483647};
  settings.launch_at_login = false;
  settings.auto_update = false;
  settings.play_hora_sound = false;
  settings.play_sub_hora_sound = false;
  settings.theme = Theme::light;
  settings.calculation = Calculation::precise;
  settings.alert_hora_lords = {Planet::sun, Planet::saturn};
  settings.alert_periods = {AlertPeriod::rahu_kalam, AlertPeriod::sunrise};
  settings.alert_lead_minutes = 0;
  // The file has to hold "06:05" with its leading zeros, as the reader refuses a time such as
  // "6:00".
  settings.alert_quiet_hours = QuietHours{{22, 30}, {6, 5}};
  ASSERT_EQ(save_settings(settings), SUCCEEDED);
  const std::string text = read_text_file(file());
  EXPECT_NE(text.find("location_name = \"Zürich \\\"HQ\\\" C:\\\\path\\ttab\\nline ☉\\u0001\"\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nwindows_floating_pos = [-2147483648, 2147483647]\nlaunch_at_login"),
            std::string::npos);
  EXPECT_NE(text.find("alert_hora_lords = [\"sun\", \"saturn\"]\nalert_periods = "
                      "[\"rahu_kalam\", \"sunrise\"]\nalert_lead_minutes = 0\n"
                      "alert_quiet_hours = [\"22:30\", \"06:05\"]\n"),
            std::string::npos)
      << text;
  // The text checks above cover only some keys; this comparison covers the rest, and also shows
  // that the reader undoes the escapes.
  EXPECT_EQ(load_settings(), settings);
}

// The alert keys of a new file, and a word named twice counting once.
TEST_F(SettingsFileTest, AlertKeysDefaultToNoAlertsAndDropRepeatedWords) {
  std::string text;
  ASSERT_EQ(serialize_settings(default_settings(), text), SUCCEEDED);
  EXPECT_NE(text.find("alert_hora_lords = []\nalert_periods = []\nalert_lead_minutes = 10\n"
                      "alert_quiet_hours = []\n"),
            std::string::npos)
      << text;
  const ParsedSettings parsed =
      parse_settings("alert_hora_lords = [\"moon\", \"moon\", \"sun\"]\nalert_quiet_hours = []\n");
  ASSERT_TRUE(parsed.settings.has_value());
  // A repeated word is dropped without being counted as a problem, so the file would not be
  // rewritten for it. The first mention of each word sets the order, here the Moon and then the
  // Sun.
  EXPECT_TRUE(parsed.reset.empty());
  EXPECT_EQ(parsed.settings->alert_hora_lords, (std::vector{Planet::moon, Planet::sun}));
  EXPECT_EQ(parsed.settings->alert_quiet_hours, std::nullopt);
}

TEST_F(SettingsFileTest, SaveErrorsAreReportedNotThrown) {
  AppSettings huge;
  // TOML integers are signed 64-bit numbers with a maximum of 9223372036854775807, and this is one
  // more. The cast comes before the shift because shifting a 32-bit int by 63 places is undefined.
  huge.sub_horas_per_hora = std::uint64_t{1} << 63;
  const Result<void> serialize_error = save_settings(huge);
  ASSERT_FALSE(serialize_error);
  const std::string& serialize_message = serialize_error.failure().message;
  // The prefix tells the stage that failed: turning the settings into text here, writing the file
  // or creating the folder in the cases further on.
  EXPECT_EQ(serialize_message.rfind("Failed to serialize TOML: ", 0), 0u) << serialize_message;

  // settings.toml is a folder: reading fails, and so does replacing it.
  std::filesystem::create_directories(file());
  // The load still returns usable settings, and the folder is still there for the save below to
  // fail on. It is also the single entry that the count at the end allows.
  EXPECT_EQ(load_settings(), default_settings());
  const Result<void> write_error = save_settings(default_settings());
  ASSERT_FALSE(write_error);
  const std::string& write_message = write_error.failure().message;
  EXPECT_EQ(write_message.rfind("Failed to write settings.toml: ", 0), 0u) << write_message;
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().parent_path()), {}), 1);
}

// A folder cannot be created below a regular file, so the save stops before it has anywhere to
// write. TearDown removes the changed variable again.
TEST_F(SettingsFileTest, UncreatableFolderIsReported) {
  write_text_file(temp.path() / "blocker", "a file where a folder should be");
  ::setenv("XDG_CONFIG_HOME", (temp.path() / "blocker").c_str(), 1);
  const Result<void> error = save_settings(default_settings());
  ASSERT_FALSE(error);
  EXPECT_EQ(error.failure().message.rfind("Failed to create config dir: ", 0), 0u)
      << error.failure().message;
  // The defaults cannot be written here either, but the caller still gets them.
  EXPECT_EQ(load_settings(), default_settings());
}

// The running program's look at the file: nothing while it is unchanged,
// its settings or its problem once it changes.
TEST_F(SettingsFileTest, ALookFindsOnlyAChangedFile) {
  ASSERT_EQ(save_settings(default_settings()), SUCCEEDED);
  // An empty stamp stands for no earlier look, so the file is reported even though nobody has
  // changed it. The caller has to pass the stamp it gets back to the next look.
  const auto first = look_at_settings_file("");
  ASSERT_TRUE(first && first->settings);
  EXPECT_EQ(*first->settings, default_settings());
  EXPECT_EQ(look_at_settings_file(first->stamp), std::nullopt);

  write_text_file(file(), "latitude = 12.5\n");
  // The stamp is still that of the file before the edit, which is why this look returns something.
  const auto edited = look_at_settings_file(first->stamp);
  ASSERT_TRUE(edited && edited->settings);
  EXPECT_EQ(edited->settings->latitude, 12.5);

  write_text_file(file(), "latitude = 12.5\ndisplay_mode = \"Full\"\n");
  const auto broken = look_at_settings_file(edited->stamp);
  ASSERT_TRUE(broken);
  EXPECT_FALSE(broken->settings);
  EXPECT_EQ(broken->problem.rfind("line 2: ", 0), 0u) << broken->problem;
}

// Sets both variables itself and does not use the fixture. The steps depend on their order, as
// each changes one variable and relies on what the steps before it left.
TEST(ConfigDir, FollowsXdgThenHome) {
  ::setenv("HOME", "/home/someone", 1);
  ::setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
  EXPECT_EQ(config_dir(), "/xdg/config/orbilane");
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);  // relative paths are ignored
  EXPECT_EQ(config_dir(), "/home/someone/.config/orbilane");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(config_dir(), "/home/someone/.config/orbilane");
  ::setenv("HOME", "/home/\xff", 1);  // not UTF-8: the user database decides
  EXPECT_NE(config_dir(), "/home/\xff/.config/orbilane");
  ::unsetenv("HOME");
  // With neither variable set the answer depends on the machine. The folder under the home found
  // in the user database is accepted, and so is the current folder, for an account that has no
  // such home.
  const auto from_database = config_dir();
  EXPECT_TRUE(from_database == "." || from_database.filename() == "orbilane") << from_database;
}

}  // namespace
}  // namespace orbilane
