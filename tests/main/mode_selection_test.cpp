/*
 * Feeds command lines to the argument parser and checks what it makes of them, mostly through
 * tables of cases. choose_mode turns the arguments into one Mode, and ignored_argument_notes,
 * given the same arguments, lists what was skipped or overruled; several tests call both, since
 * the two must tell one story. Both expect the program path as the first element, so the loops put
 * one in front of each case's arguments. Small helpers build the expected Mode values, and the
 * last test covers the date parser by itself.
 */
#include "main/mode_selection.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace orbilane {
namespace {

// One command line and the Mode it must yield. Short expected values are written in braces as
// kind, date and path, where an empty date stands for none given.
struct Case {
  const char* name;
  std::vector<std::string> args;  // after the program path
  Mode expected;
};

// The casts are needed because brace initialization refuses to narrow an int that is not a
// constant. Nothing is validated, so a case must pass a real date.
constexpr CivilDate d(int y, int m, int day) {
  return CivilDate{y, static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(day)};
}

// The style is set afterwards because the constructor takes only the kind, the date and the path.
// Leaving out the date means the present day.
Mode chart(ChartStyle style, std::string path, std::optional<CivilDate> date = {}) {
  Mode mode(ModeKind::chart, date, std::move(path));
  mode.chart_style = style;
  return mode;
}

// Defaults to the usage line of --chart, which most of the error cases concern; other modes pass
// their own. The exit status keeps its default here, and the calendar test overrides it.
Mode usage_error(std::string problem, std::string_view usage_line = chart_usage_line()) {
  Mode mode(ModeKind::usage_error);
  mode.problem = std::move(problem);
  mode.usage_line = usage_line;
  return mode;
}

// Takes the Mode by value and returns the changed copy, so it can wrap any expected value directly
// in a table.
Mode at_place(Mode mode, std::string query) {
  mode.location_query = std::move(query);
  return mode;
}

// Precedence depends on the kind of mode, not on the order of the words. The cases place
// social-post over pine-script over print-panchang over print-positions; share-card over chart
// over version over help; help over watch-json; and watch over watch-json over show. A new mode
// needs its place in this order and a case on either side of it.
TEST(ModeSelection, FirstMatchingRuleWins) {
  // A bad operand has one of three effects. A mode that cannot do without it is skipped and the
  // next rule is tried, as with --print-date, --share-card and --find-location; a mode with an
  // optional date runs for the present; --chart becomes a usage error. A skipped flag is not
  // searched for again: after "--print-date junk" a second --print-date with a good date is not
  // used, and the application starts.
  const std::vector<Case> cases = {
      {"no arguments", {}, {ModeKind::application, {}, {}}},
      {"unknown arguments are ignored", {"--verbose", "x"}, {ModeKind::application, {}, {}}},
      {"print-now beats everything",
       {"--social-post", "--print-date", "2026-03-05", "--print-now"},
       {ModeKind::print_now, {}, {}}},
      {"print-date with a date",
       {"--print-date", "2026-03-05"},
       {ModeKind::print_date, d(2026, 3, 5), {}}},
      {"flags are case-sensitive", {"--Print-Now"}, {ModeKind::application, {}, {}}},
      {"print-date as last argument falls through to social-post",
       {"--social-post", "--print-date"},
       {ModeKind::social_post, {}, {}}},
      {"an impossible day does not parse",
       {"--print-date", "2026-02-30"},
       {ModeKind::application, {}, {}}},
      {"only the first print-date is looked at",
       {"--print-date", "junk", "--print-date", "2026-03-05"},
       {ModeKind::application, {}, {}}},
      {"leap day parses",
       {"--print-date", "2024-02-29"},
       {ModeKind::print_date, d(2024, 2, 29), {}}},
      {"print-date beats pine-script",
       {"--pine-script", "--print-date", "2026-01-01"},
       {ModeKind::print_date, d(2026, 1, 1), {}}},
      {"pine-script with a date",
       {"--pine-script", "2026-03-05"},
       {ModeKind::pine_script, d(2026, 3, 5), {}}},
      {"pine-script with a bad date uses the present",
       {"--pine-script", "2026-13-01"},
       {ModeKind::pine_script, {}, {}}},
      {"pine-script alone", {"--pine-script"}, {ModeKind::pine_script, {}, {}}},
      {"social-post beats pine-script",
       {"--pine-script", "2026-01-01", "--social-post"},
       {ModeKind::social_post, {}, {}}},
      {"print-panchang after pine-script",
       {"--print-panchang", "2026-03-05", "--pine-script"},
       {ModeKind::pine_script, {}, {}}},
      {"print-panchang with a date",
       {"--print-panchang", "2026-03-05"},
       {ModeKind::print_panchang, d(2026, 3, 5), {}}},
      {"print-positions without a date",
       {"--print-positions", "tomorrow"},
       {ModeKind::print_positions, {}, {}}},
      {"print-panchang beats print-positions",
       {"--print-positions", "--print-panchang"},
       {ModeKind::print_panchang, {}, {}}},
      {"share-card with a path",
       {"--share-card", "/tmp/card.png"},
       {ModeKind::share_card, {}, "/tmp/card.png"}},
      {"share-card without a path is skipped", {"--share-card"}, {ModeKind::application, {}, {}}},
      {"share-card beats chart",
       {"--chart", "north", "/tmp/c.png", "--share-card", "/tmp/card.png"},
       {ModeKind::share_card, {}, "/tmp/card.png"}},
      {"chart beats version",
       {"--version", "--chart", "east", "c.png"},
       chart(ChartStyle::east, "c.png")},
      {"chart with a date",
       {"--chart", "west", "c.png", "2026-03-05"},
       chart(ChartStyle::wheel, "c.png", d(2026, 3, 5))},
      {"chart with a bad date uses the present",
       {"--chart", "south", "c.png", "2026-02-30"},
       chart(ChartStyle::south, "c.png")},
      {"chart without operands", {"--chart"}, usage_error("--chart needs a style and a path")},
      {"chart styles are lower case",
       {"--chart", "North", "c.png"},
       usage_error("unknown chart style 'North' (north, south, east or west)")},
      {"chart wheel is called west",
       {"--chart", "wheel", "c.png"},
       usage_error("unknown chart style 'wheel' (north, south, east or west)")},
      {"chart without a path",
       {"--chart", "north"},
       usage_error("--chart needs a path after the style")},
      // An operand that spells a flag is a mistyped command line, not a file
      // name, unless it follows "--".
      {"chart path that spells a flag",
       {"--chart", "south", "--help"},
       usage_error("--chart needs a file path, not the flag '--help' (a file of that name is "
                   "written after --: --chart ... -- --help)")},
      {"share-card path that spells a flag",
       {"--share-card", "--chart", "south", "x.png"},
       usage_error("--share-card needs a file path, not the flag '--chart' (a file of that name "
                   "is written after --: --share-card ... -- --chart)",
                   share_card_usage_line())},
      {"chart path after --",
       {"--chart", "south", "--", "--help", "2026-03-05"},
       chart(ChartStyle::south, "--help", d(2026, 3, 5))},
      {"share-card path after --",
       {"--share-card", "--", "--version"},
       {ModeKind::share_card, {}, "--version"}},
      {"print modes beat version",
       {"--version", "--print-positions"},
       {ModeKind::print_positions, {}, {}}},
      {"version beats help", {"--help", "--version"}, {ModeKind::version, {}, {}}},
      {"help", {"--help"}, {ModeKind::help, {}, {}}},
      {"short help", {"-h"}, {ModeKind::help, {}, {}}},
      {"short version beats help", {"-h", "-V"}, {ModeKind::version, {}, {}}},
      {"watch", {"--watch"}, {ModeKind::watch, {}, {}}},
      {"watch-json", {"--watch-json"}, {ModeKind::watch_json, {}, {}}},
      {"watch beats watch-json", {"--watch-json", "--watch"}, {ModeKind::watch, {}, {}}},
      {"a mode that prints once beats watch",
       {"--watch", "--print-now"},
       {ModeKind::print_now, {}, {}}},
      {"help beats watch", {"--watch-json", "-h"}, {ModeKind::help, {}, {}}},
      {"watch takes no operand", {"--watch", "2026-03-05"}, {ModeKind::watch, {}, {}}},
      {"show", {"--show"}, {ModeKind::show, {}, {}}},
      {"watch beats show", {"--show", "--watch-json"}, {ModeKind::watch_json, {}, {}}},
      {"find-location takes its query as it is",
       {"--find-location", "sao paulo"},
       at_place(Mode(ModeKind::find_location), "sao paulo")},
      {"find-location without a query is skipped", {"--find-location"}, Mode()},
      {"a print mode at another place",
       {"--location", "pune", "--print-date", "2026-03-05"},
       at_place({ModeKind::print_date, d(2026, 3, 5), {}}, "pune")},
      {"the watch at another place",
       {"--watch", "--location", "new york"},
       at_place(Mode(ModeKind::watch), "new york")},
      {"a chart at another place",
       {"--chart", "north", "c.png", "--location", "Tokyo"},
       at_place(chart(ChartStyle::north, "c.png"), "Tokyo")},
      {"the application keeps the saved place", {"--location", "pune"}, Mode()},
      {"version does not compute at a place",
       {"-V", "--location", "pune"},
       Mode(ModeKind::version)},
      {"location without a query is a usage error for a print mode",
       {"--print-now", "--location"},
       usage_error("--location needs a place to search for",
                   "Usage: orbilane --location QUERY MODE (see --find-location QUERY)\n")},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"/usr/bin/orbilane"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The case name is printed on failure, as the arguments alone would not say which rule broke.
    EXPECT_EQ(choose_mode(args), c.expected) << c.name;
  }
}

// Covers the messages that go with the choices above: a mode that lost names the winner, a skipped
// one says what it lacked, and an empty list means there is nothing to report.
TEST(ModeSelection, SaysWhatItSkippedOrIgnoredAndWhy) {
  struct NoteCase {
    std::vector<std::string> args;  // after the program path
    std::vector<std::string> notes;
  };
  // A flag standing where the date belongs is reported as a missing date, not as a bad one:
  // "--print-date --social-post" needs a date, whereas "2026-02-30" is quoted as not being one.
  // Flags are named as they were typed, so -V stays -V. An unknown argument gets its own note and
  // does not stop the rest from being read.
  const std::vector<NoteCase> cases = {
      {{"--print-date", "2026-03-05"}, {}},
      {{"--pine-script"}, {}},
      {{"--print-date", "2026-02-30"},
       {"orbilane: '2026-02-30' is not a date (YYYY-MM-DD); --print-date skipped"}},
      {{"--print-date"}, {"orbilane: --print-date needs a date (YYYY-MM-DD); skipped"}},
      {{"--print-date", "--social-post"},
       {"orbilane: --print-date needs a date (YYYY-MM-DD); skipped"}},
      {{"--share-card"}, {"orbilane: --share-card needs a file path; skipped"}},
      {{"--pine-script", "01/06/2025"},
       {"orbilane: '01/06/2025' is not a date (YYYY-MM-DD); --pine-script uses the present day"}},
      {{"--print-panchang", "2026-03-05", "--print-now", "-V"},
       {"orbilane: --print-panchang ignored: --print-now takes precedence",
        "orbilane: -V ignored: --print-now takes precedence"}},
      {{"--verbose", "--help", "--help"},
       {"orbilane: unknown argument '--verbose' ignored", "orbilane: repeated --help ignored"}},
      {{"--share-card", "--", "--version"}, {}},  // after --, a path may look like anything
      {{"--chart", "north", "--", "-V", "2026-13-01"},
       {"orbilane: '2026-13-01' is not a date (YYYY-MM-DD); --chart uses the present day"}},
      {{"--chart", "north", "chart.png", "2026-03-05"}, {}},
      {{"--chart", "south", "chart.png", "2026-13-01"},
       {"orbilane: '2026-13-01' is not a date (YYYY-MM-DD); --chart uses the present day"}},
      {{"--print-now", "--chart", "east", "chart.png"},
       {"orbilane: --chart ignored: --print-now takes precedence"}},
      {{"--chart", "west", "chart.png", "--version"},
       {"orbilane: --version ignored: --chart takes precedence"}},
      // The usage error says what is wrong; the operands need no second note.
      {{"--chart", "up", "chart.png", "2026-13-01"}, {}},
      {{"--location", "pune", "--print-now"}, {}},
      {{"--find-location"}, {"orbilane: --find-location needs a place to search for; skipped"}},
      {{"--location", "pune"},
       {"orbilane: --location ignored: it applies to the print, chart, share-card and watch "
        "modes"}},
      {{"--print-now", "--location", "pune", "--location", "delhi"},
       {"orbilane: repeated --location ignored"}},
      // --location after an optional date's place is not taken for the date.
      {{"--chart", "north", "c.png", "--location", "pune"}, {}},
      {{"--pine-script", "--location", "pune"}, {}},
      // A query may look like anything, a flag's name included.
      {{"--find-location", "--help"}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"orbilane"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // These cases have no name, so the arguments are printed instead. The leading :: picks
    // GoogleTest's namespace, since inside orbilane a plain `testing` may find orbilane::testing.
    EXPECT_EQ(ignored_argument_notes(args), c.notes) << ::testing::PrintToString(c.args);
  }
}

// --precise is an option, like --json: it stands anywhere beside a mode that
// computes and is never taken for a date or a path.
// An argument quoted in a usage error or a note is escaped: a line feed in it
// would split the message and an escape code would reach the terminal.
TEST(ModeSelection, QuotesArgumentsEscaped) {
  // Hides the Case declared at the top of the namespace, for this test only.
  struct Case {
    std::vector<std::string> args;  // after the program path
    std::string problem;            // empty when the mode is no usage error
    std::vector<std::string> notes;
  };
  const std::vector<Case> cases = {
      {{"--chart", "north\n", "c.png"},
       "unknown chart style 'north\\n' (north, south, east or west)",
       {}},
      {{"--ics", "2026-03-01\t"}, "'2026-03-01\\t' is not a date (YYYY-MM-DD)", {}},
      {{"--ics", "--ics-events", "horas\r"},
       "--ics-events takes horas or periods, not 'horas\\r'",
       {}},
      {{"--print-date", "2026-03-05\n--help"},
       "",
       {"orbilane: '2026-03-05\\n--help' is not a date (YYYY-MM-DD); --print-date skipped"}},
      {{"--pine-script", "\x1b]0;title\x07"},
       "",
       {"orbilane: '\\x1b]0;title\\x07' is not a date (YYYY-MM-DD); --pine-script uses the "
        "present day"}},
      {{"--verbose\xC2\x9B"
        "2J"},
       "",
       {"orbilane: unknown argument '--verbose\\u009b2J' ignored"}},
      {{std::string("a\0b", 3), "\xFF"},
       "",
       {"orbilane: unknown argument 'a\\x00b' ignored",
        "orbilane: unknown argument '\\xff' ignored"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"orbilane"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Both functions see the same arguments, so a bad operand must appear either in the problem or
    // in a note: the rows with a problem expect no notes.
    EXPECT_EQ(choose_mode(args).problem, c.problem) << ::testing::PrintToString(c.args);
    EXPECT_EQ(ignored_argument_notes(args), c.notes) << ::testing::PrintToString(c.args);
  }
}

// The option may stand between a mode and its operand: in "--share-card --precise c.png" the path
// is still c.png, and in "--pine-script --precise 2026-03-05" the date is still found.
TEST(ModeSelection, PreciseGoesWithTheComputingModes) {
  struct PreciseCase {
    std::vector<std::string> args;  // after the program path
    ModeKind kind;
    std::optional<CivilDate> date;
    // What the chosen Mode carries, which is not simply whether the flag was typed: a mode that
    // refuses the option leaves this false and adds a note.
    bool precise;
    std::vector<std::string> notes;
  };
  // Shared by the rows whose mode does not compute at a place and time: version, the application
  // and find-location.
  const std::string refused =
      "orbilane: --precise ignored: it applies to the print, chart, share-card and watch modes";
  // Repeating the option keeps it in force and yields one note, so a doubled flag is harmless to
  // the result.
  const std::vector<PreciseCase> cases = {
      {{"--print-panchang", "--precise"}, ModeKind::print_panchang, {}, true, {}},
      {{"--precise", "--print-date", "2026-03-05"}, ModeKind::print_date, d(2026, 3, 5), true, {}},
      {{"--pine-script", "--precise", "2026-03-05"},
       ModeKind::pine_script,
       d(2026, 3, 5),
       true,
       {}},
      {{"--chart", "north", "c.png", "--precise"}, ModeKind::chart, {}, true, {}},
      {{"--share-card", "--precise", "c.png"}, ModeKind::share_card, {}, true, {}},
      {{"--watch", "--precise"}, ModeKind::watch, {}, true, {}},
      {{"--print-now"}, ModeKind::print_now, {}, false, {}},
      {{"--print-now", "--precise", "--precise"},
       ModeKind::print_now,
       {},
       true,
       {"orbilane: repeated --precise ignored"}},
      {{"--precise", "--version"}, ModeKind::version, {}, false, {refused}},
      {{"--precise"}, ModeKind::application, {}, false, {refused}},
      {{"--find-location", "pune", "--precise"}, ModeKind::find_location, {}, false, {refused}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"orbilane"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Mode mode = choose_mode(args);
    const std::string shown = ::testing::PrintToString(c.args);
    // The fields are compared one by one because the chart and share-card rows also produce a
    // path, which the table leaves out.
    EXPECT_EQ(mode.kind, c.kind) << shown;
    EXPECT_EQ(mode.date, c.date) << shown;
    EXPECT_EQ(mode.precise, c.precise) << shown;
    EXPECT_EQ(ignored_argument_notes(args), c.notes) << shown;
  }
}

// --json is an option, not a mode: it stands anywhere, is never taken for a
// date or a path, and is dropped (with a note) by the modes without a JSON form.
TEST(ModeSelection, JsonOptionShapesTheModesThatOfferIt) {
  struct JsonCase {
    std::vector<std::string> args;  // after the program path
    ModeKind kind;
    std::optional<CivilDate> date;
    // False when the mode has no JSON form, even though the flag was given; the refusal then
    // appears in the notes.
    bool json;
    std::vector<std::string> notes;
  };
  // Lists the four modes with a JSON form by name, so giving another mode one means changing this
  // text along with the parser.
  const std::string refused =
      "orbilane: --json ignored: only --print-now, --print-date, --print-panchang and "
      "--print-positions print JSON";
  // Flags are matched with their case: --JSON is an unknown argument and leaves the text form in
  // place. In "--print-date --json 2026-03-05" the option is passed over when the date is looked
  // for.
  const std::vector<JsonCase> cases = {
      {{"--json", "--print-now"}, ModeKind::print_now, {}, true, {}},
      {{"--print-date", "--json", "2026-03-05"}, ModeKind::print_date, d(2026, 3, 5), true, {}},
      {{"--print-panchang", "--json"}, ModeKind::print_panchang, {}, true, {}},
      {{"--print-positions", "2026-03-05", "--json"},
       ModeKind::print_positions,
       d(2026, 3, 5),
       true,
       {}},
      {{"--print-now"}, ModeKind::print_now, {}, false, {}},
      {{"--social-post", "--json"}, ModeKind::social_post, {}, false, {refused}},
      {{"--json"}, ModeKind::application, {}, false, {refused}},
      {{"--json", "--print-now", "--json"},
       ModeKind::print_now,
       {},
       true,
       {"orbilane: repeated --json ignored"}},
      {{"--JSON", "--print-now"},
       ModeKind::print_now,
       {},
       false,
       {"orbilane: unknown argument '--JSON' ignored"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"orbilane"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Mode mode = choose_mode(args);
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(mode.kind, c.kind) << shown;
    EXPECT_EQ(mode.date, c.date) << shown;
    EXPECT_EQ(mode.json, c.json) << shown;
    EXPECT_EQ(ignored_argument_notes(args), c.notes) << shown;
  }
}

// Unlike the modes that skip a bad date or fall back to the present, --ics refuses it with a usage
// error, so a mistyped range does not silently write another calendar.
TEST(ModeSelection, CalendarRangeAndOptions) {
  // Builds the expected calendar mode. An absent start or end stays absent in the Mode: the parser
  // does not fill in a default range, and a lone start leaves the end open.
  const auto ics = [](std::optional<CivilDate> from, std::optional<CivilDate> to,
                      CalendarEventKinds events = CalendarEventKinds::all, std::string path = {}) {
    Mode mode(ModeKind::ics, from, std::move(path));
    mode.end_date = to;
    mode.calendar_events = events;
    return mode;
  };
  // The calendar's errors carry exit status 2, set here on top of the common usage error.
  const auto refused = [](std::string problem) {
    Mode mode = usage_error(std::move(problem), ics_usage_line());
    mode.usage_status = 2;
    return mode;
  };
  struct IcsCase {
    std::vector<std::string> args;
    Mode expected;
  };
  // Both ends of a range count, so one date given twice is a valid single day. From 2027-01-01 to
  // 2028-02-04 there are 365 days in 2027, 31 in January and 4 in February, 400 in all; one day
  // more is refused. Options may stand before, between or after the dates. A missing value for
  // --ics-events is quoted as empty, and when --print-now wins, nothing of the calendar options is
  // left in the Mode.
  const std::vector<IcsCase> cases = {
      {{"--ics"}, ics({}, {})},
      {{"--ics", "2026-03-01"}, ics(d(2026, 3, 1), {})},
      {{"--ics", "2026-03-01", "2026-03-31"}, ics(d(2026, 3, 1), d(2026, 3, 31))},
      {{"--ics", "2026-03-01", "2026-03-01"}, ics(d(2026, 3, 1), d(2026, 3, 1))},
      // 400 days is the most; the leap day counts.
      {{"--ics", "2027-01-01", "2028-02-04"}, ics(d(2027, 1, 1), d(2028, 2, 4))},
      {{"--ics", "2027-01-01", "2028-02-05"},
       refused("the range covers 401 days; at most 400 are written")},
      {{"--ics", "2026-03-31", "2026-03-01"},
       refused("the range ends (2026-03-01) before it starts (2026-03-31)")},
      {{"--ics", "2026-02-30"}, refused("'2026-02-30' is not a date (YYYY-MM-DD)")},
      {{"--ics", "2026-03-01", "tomorrow"}, refused("'tomorrow' is not a date (YYYY-MM-DD)")},
      {{"--output", "m.ics", "--ics", "--ics-events", "periods"},
       ics({}, {}, CalendarEventKinds::periods, "m.ics")},
      {{"--ics", "--output", "m.ics", "2026-03-01", "--ics-events", "horas"},
       ics(d(2026, 3, 1), {}, CalendarEventKinds::horas, "m.ics")},
      {{"--ics", "--ics-events", "rahu"},
       refused("--ics-events takes horas or periods, not 'rahu'")},
      {{"--ics", "--ics-events"}, refused("--ics-events takes horas or periods, not ''")},
      {{"--ics", "--output"}, refused("--output needs a file path")},
      {{"--ics", "--location", "pune"}, at_place(ics({}, {}), "pune")},
      {{"--ics", "--print-now"}, Mode(ModeKind::print_now)},
      {{"--output", "x.ics", "--print-now"}, Mode(ModeKind::print_now)},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"orbilane"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(choose_mode(args), c.expected) << ::testing::PrintToString(c.args);
  }
  // The operands of --ics and its options are not unknown arguments; the
  // options without --ics are said to be ignored.
  EXPECT_EQ(ignored_argument_notes(std::vector<std::string>{"orbilane", "--ics", "2026-03-01",
                                                            "2026-03-31", "--output", "m.ics"}),
            std::vector<std::string>{});
  // The note about the option comes before the one about the mode, although --ics stands first on
  // the command line. The expected vector needs its own parentheses because braces do not keep the
  // macro from splitting at the commas.
  EXPECT_EQ(ignored_argument_notes(std::vector<std::string>{"orbilane", "--print-now", "--ics",
                                                            "--ics-events", "horas"}),
            (std::vector<std::string>{"orbilane: --ics-events ignored: it applies to --ics",
                                      "orbilane: --ics ignored: --print-now takes precedence"}));
}

// The help ends with examples; each must still be a command line that picks
// a mode without a note (a renamed flag would otherwise rot there unseen).
TEST(ModeSelection, HelpEndsWithExamplesThatStillWork) {
  const std::string help(usage_text());
  // Searching from the end finds the last such heading, and all text after it is taken for
  // examples. A section added below them would therefore fail the prefix check in the loop.
  const auto examples_at = help.rfind("\nExamples:\n");
  ASSERT_NE(examples_at, std::string::npos);
  // 11 is the length of the heading with its two line feeds: 1 + 9 + 1. It must change with the
  // heading's wording.
  std::istringstream examples(help.substr(examples_at + 11));
  int count = 0;
  for (std::string line; std::getline(examples, line); ++count) {
    // rfind from position 0 can match only at the start, so this tests for a prefix. A blank line
    // among the examples fails here and ends the test.
    ASSERT_EQ(line.rfind("  orbilane ", 0), 0u) << line;
    // The words up to a pipe or a redirection are the program's arguments.
    std::istringstream words(line.substr(2));
    std::vector<std::string> args;
    // Dropping the two spaces of indentation leaves "orbilane" as the first word, which serves as
    // the program path. Words are split at white space with no regard for quotes, so an example
    // with a quoted operand would arrive in pieces. A pipe or redirection is recognized only when
    // it stands as a word of its own.
    for (std::string word; words >> word && word != "|" && word != ">";) args.push_back(word);
    const Mode mode = choose_mode(args);
    // The application is what choose_mode falls back on when no rule matches, so an example that
    // ends there has lost its flag.
    EXPECT_NE(mode.kind, ModeKind::application) << line;
    EXPECT_NE(mode.kind, ModeKind::usage_error) << line;
    EXPECT_EQ(ignored_argument_notes(args), std::vector<std::string>{}) << line;
  }
  // Guards against an empty list, for which the loop would pass without checking anything, and
  // keeps the help short.
  EXPECT_GE(count, 3);
  EXPECT_LE(count, 4);
}

// The whole text must be a date: a leading space, a trailing letter, slashes or a missing day are
// refused, but month and day may lack their leading zero.
TEST(CivilDateParsing, StrictYearMonthDay) {
  struct DateCase {
    const char* text;
    std::optional<CivilDate> expected;
  };
  // In "2026--3-05" the second hyphen must not be read as the sign of a month. The century years
  // test the leap rule: 2100 divides by 100 but not by 400 and has no 29 February, while 2000
  // divides by 400 and has one.
  const std::vector<DateCase> cases = {
      {"2026-03-05", d(2026, 3, 5)},
      {"2026-3-5", d(2026, 3, 5)},
      {"1900-01-01", d(1900, 1, 1)},
      {"2026-02-30", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-03", std::nullopt},
      {"2026/03/05", std::nullopt},
      {"2026-03-05x", std::nullopt},
      {" 2026-03-05", std::nullopt},
      {"", std::nullopt},
      {"2026--3-05", std::nullopt},
      {"2100-02-29", std::nullopt},
      {"2000-02-29", d(2000, 2, 29)},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_civil_date(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace orbilane
