// The command line as a user meets it when something is off: output that
// cannot be written, a settings file with a mistake, arguments that are
// skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/cli_runner.h"

namespace orbilane {
namespace {

namespace fs = std::filesystem;
using testing::config_dir_of;
using testing::read_text_file;
using testing::run_orbilane;
using testing::run_orbilane_at;
using testing::StandardOutput;
using testing::TempDir;
using testing::write_text_file;

TEST(CommandLine, AFailedWriteToStandardOutputIsAnError) {
  struct Case {
    std::string output;
    std::string reason;
  };
  // Every mode runs against both outputs, eight runs in all, since each has to notice the failed
  // write by itself.
  const std::vector<std::vector<std::string>> modes = {
      {"--version"}, {"--help"}, {"--print-date", "2026-03-05"}, {"--print-panchang"}};
  // On Linux every write to /dev/full fails for lack of space. The dash stands for standard output
  // being closed, which makes a write fail as a bad descriptor.
  for (const Case& c :
       {Case{"/dev/full", "No space left on device"}, Case{"-", "Bad file descriptor"}}) {
    for (const auto& args : modes) {
      TempDir home;
      run_orbilane({"--version"}, home.path());  // the folder exists: a log is opened
      const auto result = run_orbilane(args, home.path(), {}, StandardOutput{c.output});
      EXPECT_EQ(result.status, 1) << args[0] << " > " << c.output;
      EXPECT_EQ(result.err, "orbilane: write error: " + c.reason + "\n") << args[0];
      // With standard output closed, the log must not have taken its place.
      const fs::path dir = config_dir_of(home.path());
      // A newly opened file gets the lowest free descriptor. With number 1 closed, the log or the
      // settings file could receive it, and the text meant for standard output would end up there.
      EXPECT_EQ(read_text_file(dir / "orbilane.log").find("Orbilane 1.0.2"), std::string::npos);
      EXPECT_EQ(read_text_file(dir / "settings.toml").find("Usage"), std::string::npos);
    }
  }
}

TEST(CommandLine, ATypoInTheSettingsIsKeptAndToldOnce) {
  TempDir home;
  const fs::path dir = config_dir_of(home.path());
  // The quotes make the value a string, which is valid TOML but of the wrong type for a latitude.
  write_text_file(dir / "settings.toml", "latitude = \"22.5\"\n");
  const auto first = run_orbilane({"--version"}, home.path());
  EXPECT_EQ(first.status, 0);
  EXPECT_TRUE(first.out.starts_with("Orbilane 1.0.2\nPrecise calculation: Swiss Ephemeris "))
      << first.out;
  // Comparing the complete message makes sure that the mistake is told once, with its line, the
  // name of the kept copy and what was reset.
  EXPECT_EQ(first.err, "orbilane: " + (dir / "settings.toml").string() +
                           " line 1: latitude must be a number, not a string; the file is kept "
                           "as " +
                           (dir / "settings.toml.bad").string() +
                           " and rewritten with latitude at its default\n");
  // The copy must hold the user's text byte for byte, as the settings file itself is rewritten.
  EXPECT_EQ(read_text_file(dir / "settings.toml.bad"), "latitude = \"22.5\"\n");
  // The second run reads the rewritten file, so it has nothing left to complain about.
  const auto second = run_orbilane({"--version"}, home.path());
  EXPECT_EQ(second.err, "");
  EXPECT_NE(read_text_file(dir / "orbilane.log").find(" [WARN] Unusable settings file "),
            std::string::npos);
}

TEST(CommandLine, ANonFiniteLatitudeIsUnusableNotMadeUpTimes) {
  TempDir plain;
  TempDir with_nan;
  // TOML has nan as a float, so this passes a check of the type alone and must be turned down for
  // its value.
  write_text_file(config_dir_of(with_nan.path()) / "settings.toml", "latitude = nan\n");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--print-positions"}, {"--print-now"}, {"--print-date", "2026-03-05"}}) {
    // The plain home has no settings file, so its output is that of the defaults. Both runs share
    // one fixed clock, which leaves the latitude as the only difference.
    const auto expected = run_orbilane_at("2026-03-05 15:00:00", args, plain.path());
    const auto result = run_orbilane_at("2026-03-05 15:00:00", args, with_nan.path());
    EXPECT_EQ(result.status, 0) << args[0];
    EXPECT_EQ(result.out, expected.out) << args[0];
  }
}

TEST(CommandLine, SkippedArgumentsAreNamedOnStandardError) {
  TempDir home;
  // The date has the right form but names a day that does not exist, so checking the pattern is
  // not enough.
  const auto result =
      run_orbilane({"--print-date", "2026-02-30"}, home.path(), {{"PATH", "/nonexistent"}});
  EXPECT_EQ(result.status, 1);  // the application mode, as the rules say
  // Only the first line is compared, because the application mode may add messages of its own
  // after it.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
            "orbilane: '2026-02-30' is not a date (YYYY-MM-DD); --print-date skipped");
}

// The whole program: every message that echoes an argument keeps to its one
// line of standard error, whatever the argument holds.
TEST(CommandLine, EchoedArgumentsKeepToOneLine) {
  TempDir home;
  // The path holds a real line break, and missing_shown spells it as a backslash and an n, the way
  // a message has to print it.
  const std::string missing = (home.path() / "no\nsuch").string();
  const std::string missing_shown = (home.path() / "no\\nsuch").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // The cases pass control characters through a style, file paths, a search text and an unknown
  // argument. A raw ESC [2J would clear many terminals, so the escape byte has to appear as the
  // four characters \x1b.
  const std::vector<Case> cases = {
      {{"--chart", "south\n", "c.png"},
       1,
       "orbilane: unknown chart style 'south\\n' (north, south, east or west)\n"
       "Usage: orbilane --chart north|south|east|west PATH [YYYY-MM-DD]\n"},
      {{"--chart", "south", missing + "/c.png"},
       1,
       "Failed to write " + missing_shown + "/c.png: No such file or directory\n"},
      {{"--share-card", missing + "/card.png"},
       1,
       "Failed to write " + missing_shown + "/card.png: No such file or directory\n"},
      {{"--ics", "--output", missing + "/m.ics"},
       1,
       "Failed to write " + missing_shown + "/m.ics: No such file or directory\n"},
      {{"--find-location", "zz\x1b[2Jqx"}, 2, "orbilane: no place matches \"zz\\x1b[2Jqx\"\n"},
      {{"--version", "-\n-"}, 0, "orbilane: unknown argument '-\\n-' ignored\n"},
  };
  for (const Case& c : cases) {
    const auto result = run_orbilane(c.args, home.path());
    // The status depends on the kind of problem: 1 for a bad style or a failed write, 2 for a
    // place not found, 0 for an unknown argument that is skipped.
    EXPECT_EQ(result.status, c.status) << c.err;
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(CommandLine, AShareCardToStandardOutput) {
  TempDir home;
  const auto result = run_orbilane({"--share-card", "-"}, home.path());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // These are the 8 bytes that open every PNG file. They must come first, so no other text may go
  // to standard output before the picture.
  EXPECT_EQ(result.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_FALSE(fs::exists(home.path() / "-"));
}

}  // namespace
}  // namespace orbilane

namespace orbilane {
namespace {

// --precise changes this run only: the next run without it is the standard
// one again, and the settings file still says so.
TEST(CommandLine, PreciseHoldsForOneRun) {
  testing::TempDir home;
  const std::vector<std::string> args{"--print-panchang", "2026-03-05"};
  // All three runs use the same date, clock and home, so their outputs can differ only through the
  // flag or through something an earlier run saved.
  const auto standard = testing::run_orbilane_at("2026-03-05 15:00:00", args, home.path());
  std::vector<std::string> precise_args = args;
  precise_args.push_back("--precise");
  const auto precise = testing::run_orbilane_at("2026-03-05 15:00:00", precise_args, home.path());
  const auto again = testing::run_orbilane_at("2026-03-05 15:00:00", args, home.path());
  EXPECT_EQ(precise.status, 0);
  EXPECT_EQ(precise.err, "");
  EXPECT_NE(precise.out, standard.out);
  // Fails if the precise run stored its choice, as this run would then pick it up from the
  // settings.
  EXPECT_EQ(again.out, standard.out);
  // The real moonrise that evening in New York (swetest: 01:28:49 UT on the
  // 6th, 8:28 PM EST) in place of the estimate.
  EXPECT_NE(precise.out.find("\nMoonrise: 8:28 PM to: "), std::string::npos) << precise.out;
  // The leading line break ties the match to the start of a line, so a longer key that ends in the
  // same word does not count.
  EXPECT_NE(testing::read_text_file(testing::config_dir_of(home.path()) / "settings.toml")
                .find("\ncalculation = \"standard\"\n"),
            std::string::npos);
}

namespace fs = std::filesystem;
using testing::config_dir_of;
using testing::read_text_file;
using testing::run_orbilane;
using testing::run_orbilane_at;
using testing::TempDir;
using testing::write_text_file;

TEST(CommandLine, FindLocationListsTheBestMatchesForScripts) {
  TempDir home;
  // The search ignores case and accents: the plain letters have to find São Paulo.
  const auto found = run_orbilane({"--find-location", "sao paulo"}, home.path());
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.err, "");
  // Takes the first line with its line break: name, latitude, longitude and zone, separated by
  // tabs. Without any line break, npos + 1 wraps to 0 and the empty result fails the comparison.
  EXPECT_EQ(found.out.substr(0, found.out.find('\n') + 1),
            "São Paulo, Brazil\t-23.5475\t-46.6361\tAmerica/Sao_Paulo\n");
  const auto many = run_orbilane({"--find-location", "san"}, home.path());
  // One line per place, and a short search text stops at ten of them.
  EXPECT_EQ(std::count(many.out.begin(), many.out.end(), '\n'), 10);
  const auto none = run_orbilane({"--find-location", "zzqx"}, home.path());
  // No match has a status of its own and leaves standard output empty, so a script can tell it
  // from an answer.
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "orbilane: no place matches \"zzqx\"\n");
}

TEST(CommandLine, LocationMovesOneRunAndLeavesTheSettingsAlone) {
  TempDir home;
  const fs::path settings = config_dir_of(home.path()) / "settings.toml";
  // Holds only two keys, so the later comparisons also catch a run that fills in the defaults and
  // writes the file back.
  const std::string saved = "location_name = \"Home\"\ntimezone = \"Europe/Berlin\"\n";
  write_text_file(settings, saved);
  // Here the place comes before the mode, in the next run after it; both orders have to work.
  const auto pune = run_orbilane({"--location", "pune", "--print-date", "2026-03-05"}, home.path());
  EXPECT_EQ(pune.status, 0);
  // The heading shows the atlas place and its zone instead of the saved name Home and Berlin time.
  EXPECT_EQ(pune.out.substr(0, pune.out.find('\n')),
            "Hora Schedule - 2026-03-05 (Thu) - Pune, Maharashtra, India (IST)");
  EXPECT_EQ(read_text_file(settings), saved);
  // The place also reaches the modes that compute the present moment.
  const auto post =
      run_orbilane_at("2026-03-05 15:00:00", {"--social-post", "--location", "tokyo"}, home.path());
  EXPECT_EQ(post.out.substr(0, post.out.find('\n')),
            "Vedic Hora & Panchang Update | Tokyo, Japan (JST)");
  // An unknown place ends the run instead of falling back to the saved one, which would print
  // times for the wrong location.
  const auto none = run_orbilane({"--print-now", "--location", "zzqx"}, home.path());
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "orbilane: no place matches \"zzqx\"\n");
  EXPECT_EQ(read_text_file(settings), saved);
}

TEST(CommandLine, AnUnknownTimeZoneIsToldByTheModesThatUseIt) {
  TempDir home;
  // IST is an abbreviation and not a name in the time zone database, yet the value is a proper
  // string, so the type check has no objection.
  write_text_file(config_dir_of(home.path()) / "settings.toml", "timezone = \"IST\"\n");
  const std::string note =
      "orbilane: unknown time zone \"IST\" in settings.toml; times use America/New_York\n";
  EXPECT_EQ(run_orbilane({"--print-date", "2026-03-05"}, home.path()).err, note);
  // The same note appears again, so the first run left the value in the file; a value of the wrong
  // type, in contrast, is replaced and told once.
  EXPECT_EQ(run_orbilane({"--print-now"}, home.path()).err, note);
  // Modes that compute no times say nothing about it.
  EXPECT_EQ(run_orbilane({"--version"}, home.path()).err, "");
  // The zone printed here belongs to the place found, so the setting plays no part.
  EXPECT_EQ(run_orbilane({"--find-location", "pune"}, home.path()).err, "");
  // A place from the atlas brings its own zone.
  EXPECT_EQ(run_orbilane({"--print-now", "--location", "pune"}, home.path()).err, "");
}

}  // namespace
}  // namespace orbilane
