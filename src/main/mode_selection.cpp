#include "main/mode_selection.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace orbilane {
namespace {

using Args = std::span<const std::string>;

// A chart takes a style, a path and an optional date.
enum class Operand {
  none,
  date_required,
  date_optional,
  path_required,
  query_required,
  chart,
  // Up to two dates, FROM and TO.
  date_range,
};

struct Flag {
  std::string_view name;
  std::string_view short_name;  // empty when there is none
  Operand operand;
  ModeKind kind;
};

// The mode rules, in the order they are tried.
constexpr std::array<Flag, 15> FLAGS{{
    {"--print-now", "", Operand::none, ModeKind::print_now},
    {"--print-date", "", Operand::date_required, ModeKind::print_date},
    {"--social-post", "", Operand::none, ModeKind::social_post},
    {"--pine-script", "", Operand::date_optional, ModeKind::pine_script},
    {"--print-panchang", "", Operand::date_optional, ModeKind::print_panchang},
    {"--print-positions", "", Operand::date_optional, ModeKind::print_positions},
    {"--share-card", "", Operand::path_required, ModeKind::share_card},
    {"--chart", "", Operand::chart, ModeKind::chart},
    {"--ics", "", Operand::date_range, ModeKind::ics},
    {"--find-location", "", Operand::query_required, ModeKind::find_location},
    {"--version", "-V", Operand::none, ModeKind::version},
    {"--help", "-h", Operand::none, ModeKind::help},
    {"--watch", "", Operand::none, ModeKind::watch},
    {"--watch-json", "", Operand::none, ModeKind::watch_json},
    {"--show", "", Operand::none, ModeKind::show},
}};

// Options shape a mode's output rather than choose a mode. They may stand
// anywhere and are taken out before the mode rules run, so they are never
// mistaken for another flag's operand.
constexpr std::string_view JSON_OPTION = "--json";
// The options of --ics, each with one operand.
constexpr std::string_view OUTPUT_OPTION = "--output";
constexpr std::string_view ICS_EVENTS_OPTION = "--ics-events";

// One use of an option that takes an operand; no operand when it was the
// last argument.
struct OptionUse {
  std::string_view name;
  std::optional<std::string> operand;
};

struct SplitArguments {
  std::vector<std::string> rest;  // the program path and everything else
  std::size_t json_uses = 0;
  std::vector<OptionUse> output_uses;
  std::vector<OptionUse> ics_events_uses;
  std::size_t precise_uses = 0;
};

SplitArguments split_options(Args args) {
  SplitArguments split;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (i > 0 && arg == JSON_OPTION) {
      ++split.json_uses;
    } else if (i > 0 && (arg == OUTPUT_OPTION || arg == ICS_EVENTS_OPTION)) {
      OptionUse use{arg, std::nullopt};
      if (i + 1 < args.size()) use.operand = args[++i];
      (arg == OUTPUT_OPTION ? split.output_uses : split.ics_events_uses).push_back(use);
    } else if (i > 0 && args[i] == PRECISE_FLAG) {
      ++split.precise_uses;
    } else {
      split.rest.push_back(args[i]);
    }
  }
  return split;
}

// Not a mode: it moves the mode that runs to another place.
constexpr std::string_view LOCATION_FLAG = "--location";

bool spells(const Flag& flag, std::string_view arg) {
  return arg == flag.name || (!flag.short_name.empty() && arg == flag.short_name);
}

const Flag* flag_named(std::string_view arg) {
  const auto it =
      std::find_if(FLAGS.begin(), FLAGS.end(), [&](const Flag& flag) { return spells(flag, arg); });
  return it == FLAGS.end() ? nullptr : &*it;
}

bool is_flag_or_option(std::string_view arg) {
  return flag_named(arg) != nullptr || arg == LOCATION_FLAG;
}

// Index of the first argument spelling `flag` (the program path excluded).
std::optional<std::size_t> first_use(Args args, const Flag& flag) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (spells(flag, args[i])) return i;
  }
  return std::nullopt;
}

// The argument after `at`, when there is one.
std::optional<std::string_view> next_argument(Args args, std::size_t at) {
  if (at + 1 >= args.size()) return std::nullopt;
  return args[at + 1];
}

// A path operand: the argument after `at`, or the one after a "--" there
// (for a file whose name starts like a flag). How many arguments it takes.
struct PathOperand {
  std::optional<std::string_view> path;
  std::size_t taken = 0;
};

PathOperand path_operand(Args args, std::size_t at) {
  const auto next = next_argument(args, at);
  if (next && *next == "--")
    return {next_argument(args, at + 1), next_argument(args, at + 1) ? 2u : 1u};
  return {next, next ? 1u : 0u};
}

Mode usage_error_of(std::string problem, std::string_view usage_line) {
  Mode mode(ModeKind::usage_error);
  mode.problem = std::move(problem);
  mode.usage_line = std::string(usage_line);
  return mode;
}

// A path that spells one of our flags is a mistyped command line
// (`--chart south --help`), not a wish for a file named like that: a file
// of that name follows "--".
std::optional<Mode> flag_as_path(const Flag& flag, std::string_view path,
                                 std::string_view usage_line) {
  if (flag_named(path) == nullptr) return std::nullopt;
  return usage_error_of(fmt::format("{} needs a file path, not the flag '{}' (a file of that name "
                                    "is written after --: {} ... -- {})",
                                    flag.name, path, flag.name, path),
                        usage_line);
}

// --chart STYLE PATH [DATE] always decides the mode: a style it does not
// know or a missing path is a usage error rather than a fall-through, since
// the user asked for a chart; a bad date uses the present one, as for the
// other optional dates.
Mode chart_mode_of(Args args, const Flag& flag, std::size_t at) {
  const auto style_word = next_argument(args, at);
  if (!style_word) return usage_error_of("--chart needs a style and a path", chart_usage_line());
  const auto style = chart_style_named(*style_word);
  if (!style) {
    return usage_error_of(
        fmt::format("unknown chart style '{}' (north, south, east or west)", *style_word),
        chart_usage_line());
  }
  const PathOperand path = path_operand(args, at + 1);
  if (!path.path) return usage_error_of("--chart needs a path after the style", chart_usage_line());
  if (path.taken == 1) {
    if (auto refused = flag_as_path(flag, *path.path, chart_usage_line())) return *refused;
  }
  Mode mode(ModeKind::chart);
  mode.chart_style = *style;
  mode.path = std::string(*path.path);
  if (const auto date = next_argument(args, at + 1 + path.taken))
    mode.date = parse_civil_date(*date);
  return mode;
}

Mode ics_usage_error(std::string problem) {
  Mode mode(ModeKind::usage_error);
  mode.problem = std::move(problem);
  mode.usage_line = ics_usage_line();
  // A calendar asked for with operands that cannot be used writes nothing:
  // a script importing the file must not mistake the failure for an empty
  // range.
  mode.usage_status = 2;
  return mode;
}

// --ics [FROM [TO]]: the operands are the dates that follow, up to two; an
// argument there that is not a date is an error rather than a silent use of
// the default range, which would write other days than the ones asked for.
Mode ics_mode_of(Args args, std::size_t at) {
  Mode mode(ModeKind::ics);
  std::array<std::optional<CivilDate>, 2> dates;
  for (std::size_t k = 0; k < dates.size(); ++k) {
    const auto operand = next_argument(args, at + k);
    if (!operand || is_flag_or_option(*operand)) break;
    dates[k] = parse_civil_date(*operand);
    if (!dates[k]) {
      return ics_usage_error(fmt::format("'{}' is not a date (YYYY-MM-DD)", *operand));
    }
  }
  mode.date = dates[0];
  mode.end_date = dates[1];
  if (mode.date && mode.end_date) {
    const std::int64_t days = days_from_civil(*mode.end_date) - days_from_civil(*mode.date) + 1;
    if (days < 1) {
      return ics_usage_error(fmt::format("the range ends ({}) before it starts ({})",
                                         format_civil_date(*mode.end_date),
                                         format_civil_date(*mode.date)));
    }
    if (days > MAX_CALENDAR_DAYS) {
      return ics_usage_error(
          fmt::format("the range covers {} days; at most {} are written", days, MAX_CALENDAR_DAYS));
    }
  }
  return mode;
}

// Fits --output and --ics-events into the --ics mode: the last use of each
// counts (the others are noted as repeated).
Mode with_ics_options(Mode mode, const SplitArguments& split) {
  if (!split.output_uses.empty()) {
    const OptionUse& use = split.output_uses.back();
    if (!use.operand || use.operand->empty()) return ics_usage_error("--output needs a file path");
    mode.path = *use.operand;
  }
  if (!split.ics_events_uses.empty()) {
    const OptionUse& use = split.ics_events_uses.back();
    const std::string word = use.operand.value_or("");
    if (word == "horas") {
      mode.calendar_events = CalendarEventKinds::horas;
    } else if (word == "periods") {
      mode.calendar_events = CalendarEventKinds::periods;
    } else {
      return ics_usage_error(fmt::format("--ics-events takes horas or periods, not '{}'", word));
    }
  }
  return mode;
}

// The mode a flag's rule gives when it applies; `at` is its first use.
std::optional<Mode> apply_rule(Args args, const Flag& flag, std::size_t at) {
  const auto operand = next_argument(args, at);
  switch (flag.operand) {
    case Operand::none:
      return Mode{flag.kind, {}, {}};
    case Operand::date_required: {
      const auto date = operand ? parse_civil_date(*operand) : std::nullopt;
      if (!date) return std::nullopt;
      return Mode{flag.kind, date, {}};
    }
    case Operand::date_optional:
      // Falls back to the present Vedic date when the operand is missing or
      // does not parse.
      return Mode{flag.kind, operand ? parse_civil_date(*operand) : std::nullopt, {}};
    case Operand::path_required: {
      const PathOperand path = path_operand(args, at);
      if (!path.path) return std::nullopt;
      if (path.taken == 1) {
        if (auto refused = flag_as_path(flag, *path.path, share_card_usage_line())) return refused;
      }
      return Mode{flag.kind, {}, std::string(*path.path)};
    }
    case Operand::query_required: {
      if (!operand) return std::nullopt;
      Mode mode(flag.kind);
      mode.location_query = std::string(*operand);
      return mode;
    }
    case Operand::chart:
      return chart_mode_of(args, flag, at);
    case Operand::date_range:
      return ics_mode_of(args, at);
  }
  return std::nullopt;
}

// --location QUERY runs a mode at another place for this run only. Without
// its query it is a usage error rather than a quiet run at the saved place,
// which would print the wrong place's times as if asked for.
void apply_location(Args args, Mode& mode) {
  if (!takes_location(mode.kind)) return;
  const auto it = std::find(args.begin() + (args.empty() ? 0 : 1), args.end(), LOCATION_FLAG);
  if (it == args.end()) return;
  const auto query = next_argument(args, static_cast<std::size_t>(it - args.begin()));
  if (!query) {
    mode = Mode(ModeKind::usage_error);
    mode.problem = "--location needs a place to search for";
    mode.usage_line = "Usage: orbilane --location QUERY MODE (see --find-location QUERY)\n";
    return;
  }
  mode.location_query = std::string(*query);
}

struct Choice {
  Mode mode;
  const Flag* winner = nullptr;  // nothing for the application
  std::size_t winner_at = 0;
};

Choice choose(Args args) {
  for (const Flag& flag : FLAGS) {
    const auto at = first_use(args, flag);
    if (!at) continue;
    if (auto mode = apply_rule(args, flag, *at)) {
      apply_location(args, *mode);
      return {std::move(*mode), &flag, *at};
    }
  }
  return {};
}

// How many of the arguments after a flag belong to it. A date operand is
// never another flag; a path is whatever follows (the rule takes it as it
// is), and so is a chart's style.
std::size_t operands_taken(const Flag& flag, Args args, std::size_t at) {
  const auto is_date_operand = [&](std::size_t i) {
    const auto operand = next_argument(args, i);
    return operand && flag_named(*operand) == nullptr && *operand != LOCATION_FLAG;
  };
  switch (flag.operand) {
    case Operand::none:
      return 0;
    case Operand::date_required:
    case Operand::date_optional:
      return is_date_operand(at) ? 1 : 0;
    case Operand::path_required:
      return path_operand(args, at).taken;
    case Operand::query_required:
      return next_argument(args, at) ? 1 : 0;
    case Operand::chart: {
      if (!next_argument(args, at)) return 0;
      const PathOperand path = path_operand(args, at + 1);
      if (!path.path) return 1 + path.taken;
      const std::size_t taken = 1 + path.taken;
      return is_date_operand(at + taken) ? taken + 1 : taken;
    }
    case Operand::date_range: {
      std::size_t taken = 0;
      while (taken < 2 && is_date_operand(at + taken)) ++taken;
      return taken;
    }
  }
  return 0;
}

// The date operand that follows a flag's other operands, if it has one.
std::optional<std::string_view> date_operand(const Flag& flag, Args args, std::size_t at) {
  if (flag.operand == Operand::path_required || flag.operand == Operand::query_required ||
      flag.operand == Operand::date_range) {
    return std::nullopt;
  }
  const std::size_t taken = operands_taken(flag, args, at);
  const bool has_date = flag.operand == Operand::chart
                            ? taken >= 3 && taken == 2 + path_operand(args, at + 1).taken
                            : taken == 1;
  if (!has_date) return std::nullopt;
  return next_argument(args, at + taken - 1);
}

std::string date_note(std::string_view operand, std::string_view consequence) {
  return fmt::format("orbilane: '{}' is not a date (YYYY-MM-DD); {}", operand, consequence);
}

// Why the first use of a flag did not decide the mode, or what it fell back
// to when it did.
std::optional<std::string> first_use_note(const Flag& flag, Args args, std::size_t at,
                                          const Choice& choice) {
  const auto operand = date_operand(flag, args, at);
  const bool won = choice.winner == &flag;
  if (won) {
    const bool optional_date =
        flag.operand == Operand::date_optional || flag.operand == Operand::chart;
    if (optional_date && operand && !choice.mode.date && choice.mode.kind == flag.kind) {
      return date_note(*operand, fmt::format("{} uses the present day", flag.name));
    }
    return std::nullopt;
  }
  if (!apply_rule(args, flag, at)) {
    if (flag.operand == Operand::path_required) {
      return fmt::format("orbilane: {} needs a file path; skipped", flag.name);
    }
    if (flag.operand == Operand::query_required) {
      return fmt::format("orbilane: {} needs a place to search for; skipped", flag.name);
    }
    if (operand) return date_note(*operand, fmt::format("{} skipped", flag.name));
    return fmt::format("orbilane: {} needs a date (YYYY-MM-DD); skipped", flag.name);
  }
  return fmt::format("orbilane: {} ignored: {} takes precedence", args[at], choice.winner->name);
}

}  // namespace

bool offers_json(ModeKind kind) {
  return kind == ModeKind::print_now || kind == ModeKind::print_date ||
         kind == ModeKind::print_panchang || kind == ModeKind::print_positions;
}

bool takes_location(ModeKind kind) {
  switch (kind) {
    case ModeKind::print_now:
    case ModeKind::print_date:
    case ModeKind::social_post:
    case ModeKind::pine_script:
    case ModeKind::print_panchang:
    case ModeKind::print_positions:
    case ModeKind::share_card:
    case ModeKind::chart:
    case ModeKind::ics:
    case ModeKind::watch:
    case ModeKind::watch_json:
      return true;
    case ModeKind::find_location:
    case ModeKind::version:
    case ModeKind::help:
    case ModeKind::application:
    case ModeKind::show:
    case ModeKind::usage_error:
      return false;
  }
  return false;
}

Mode choose_mode(Args all_args) {
  const SplitArguments split = split_options(all_args);
  Mode mode = choose(split.rest).mode;
  mode.json = split.json_uses > 0 && offers_json(mode.kind);
  // The modes that compute at a place take --precise as they take --location.
  mode.precise = split.precise_uses > 0 && takes_location(mode.kind);
  if (mode.kind == ModeKind::ics) mode = with_ics_options(std::move(mode), split);
  return mode;
}

std::vector<std::string> ignored_argument_notes(Args all_args) {
  const SplitArguments split = split_options(all_args);
  const Args args = split.rest;
  const Choice choice = choose(args);
  std::vector<std::string> notes;
  if (split.json_uses > 0 && !offers_json(choice.mode.kind)) {
    notes.emplace_back(
        "orbilane: --json ignored: only --print-now, --print-date, --print-panchang and "
        "--print-positions print JSON");
  }
  if (split.json_uses > 1) notes.emplace_back("orbilane: repeated --json ignored");
  for (const auto* uses : {&split.output_uses, &split.ics_events_uses}) {
    if (uses->empty()) continue;
    if (choice.mode.kind != ModeKind::ics && choice.mode.kind != ModeKind::usage_error) {
      notes.push_back(fmt::format("orbilane: {} ignored: it applies to --ics", uses->front().name));
    } else if (uses->size() > 1) {
      notes.push_back(
          fmt::format("orbilane: repeated {} ignored: the last one counts", uses->front().name));
    }
  }
  if (split.precise_uses > 0 && !takes_location(choice.mode.kind) &&
      choice.mode.kind != ModeKind::usage_error) {
    notes.push_back(fmt::format(
        "orbilane: {} ignored: it applies to the print, chart, share-card and watch modes",
        PRECISE_FLAG));
  }
  if (split.precise_uses > 1) {
    notes.push_back(fmt::format("orbilane: repeated {} ignored", PRECISE_FLAG));
  }
  std::vector<const Flag*> seen;
  bool location_seen = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == LOCATION_FLAG) {
      if (location_seen) {
        notes.push_back("orbilane: repeated --location ignored");
      } else if (!takes_location(choice.mode.kind) && choice.mode.kind != ModeKind::usage_error) {
        notes.push_back(
            "orbilane: --location ignored: it applies to the print, chart, share-card and watch "
            "modes");
      }
      location_seen = true;
      if (next_argument(args, i)) ++i;
      continue;
    }
    const Flag* flag = flag_named(args[i]);
    if (flag == nullptr) {
      notes.push_back(fmt::format("orbilane: unknown argument '{}' ignored", args[i]));
      continue;
    }
    if (std::find(seen.begin(), seen.end(), flag) != seen.end()) {
      notes.push_back(fmt::format("orbilane: repeated {} ignored", args[i]));
    } else {
      seen.push_back(flag);
      if (auto note = first_use_note(*flag, args, i, choice)) notes.push_back(std::move(*note));
    }
    // A flag's operands are accounted for with the flag.
    i += operands_taken(*flag, args, i);
  }
  return notes;
}

std::string_view usage_text() {
  return "Usage: orbilane [MODE]\n"
         "\n"
         "Without a mode, Orbilane starts the status-bar application.\n"
         "\n"
         "Modes (each prints to standard output and exits):\n"
         "  --print-now                 the live Hora and Sub-Hora ticker for now\n"
         "  --print-date YYYY-MM-DD     the Hora schedule of that date\n"
         "  --social-post               a short social-media post for now\n"
         "  --pine-script [YYYY-MM-DD]  a TradingView Pine Script indicator of the day\n"
         "  --print-panchang [YYYY-MM-DD]  the Panchang of the day\n"
         "  --print-positions [YYYY-MM-DD] sidereal planet positions of the day\n"
         "  --share-card PATH           write the share card for now as a PNG file\n"
         "                              (- as PATH: to standard output)\n"
         "  --chart STYLE PATH [YYYY-MM-DD]\n"
         "                              write the day's chart as a PNG file; STYLE is\n"
         "                              north, south, east or west (the wheel)\n"
         "  --ics [FROM [TO]]           the Horas and daily periods of the days FROM to TO\n"
         "                              (YYYY-MM-DD; by default today and the 29 days\n"
         "                              after it, or FROM and the 29 days after it) as an\n"
         "                              iCalendar file for calendar applications; at most\n"
         "                              400 days; days without a sunrise are skipped\n"
         "  --find-location QUERY       the ten places of the city atlas that best match\n"
         "                              QUERY, one a line: name, latitude, longitude and\n"
         "                              time zone, separated by tabs\n"
         "  -V, --version               print the version\n"
         "  -h, --help                  print this help\n"
         "\n"
         "Options:\n"
         "  --json                      with --print-now, --print-date, --print-panchang\n"
         "                              or --print-positions: one JSON object instead\n"
         "                              of text (a polar day: {\"error\": ...}, status 1)\n"
         "  --precise                   with any mode that computes: use the Swiss\n"
         "                              Ephemeris for this run, whatever the setting\n"
         "                              calculation says\n"
         "  --location QUERY            with any mode that computes at a place (not\n"
         "                              --find-location): use the best match of\n"
         "                              QUERY in the city atlas for this run instead of\n"
         "                              the place in the settings, which stay as they\n"
         "                              are (\"pune\", \"sao paulo\", \"london, canada\")\n"
         "  --output PATH               with --ics: write the calendar to PATH, whole or\n"
         "                              not at all, instead of standard output (a PATH\n"
         "                              of - is standard output)\n"
         "  --ics-events horas|periods  with --ics: only the 24 Horas of each day, or\n"
         "                              only its daily periods (Rahu Kalam and the others)\n"
         "\n"
         "Modes that keep printing until stopped (Ctrl+C, SIGTERM, or the reader of\n"
         "standard output going away), for status bars without a tray:\n"
         "  --watch                     the panel item's ticker in the shape of\n"
         "                              --print-now, printed again at every Sub-Hora\n"
         "                              change and after a clock jump\n"
         "  --watch-json                the same as one JSON object a line, for a waybar\n"
         "                              custom module (text, tooltip, and the Hora\n"
         "                              lord's name as class)\n"
         "\n"
         "  --show                      show the running application's window, or start\n"
         "                              the application when none runs (for a status\n"
         "                              bar's click)\n"
         "\n"
         "When several modes are given, the first in the list above wins; the others\n"
         "are ignored, with a note on standard error.\n"
         "A date that does not exist (2026-02-30) or is not written YYYY-MM-DD does not\n"
         "parse: --print-date is then skipped (and the next mode in the list, or the\n"
         "application, runs); the modes with an optional date use the Vedic date of\n"
         "the present instant.\n"
         "\n"
         "Settings are read from settings.toml in $XDG_CONFIG_HOME/orbilane, or\n"
         "~/.config/orbilane. A value that cannot be used takes its default (the\n"
         "other keys keep theirs); the file as it was is kept as settings.toml.bad.\n"
         "A file that is not TOML at all is kept as settings.toml.bad\n"
         "and replaced by the defaults.\n"
         "\n"
         "Exit status: 0 when the mode did its work; 1 when it could not (no sunrise\n"
         "or sunset at the location, a file that cannot be written, standard output\n"
         "that cannot be written); 2 when no place matches the QUERY of --location or\n"
         "--find-location, and when the operands of --ics cannot be used.\n"
         "\n"
         "Examples:\n"
         "  orbilane --print-now\n"
         "  orbilane --print-date 2026-03-05 > schedule.txt\n"
         "  orbilane --print-panchang --json | python3 -m json.tool\n"
         "  orbilane --location pune --chart north chart.png 2026-03-05\n";
}

std::string_view ics_usage_line() {
  return "Usage: orbilane --ics [FROM [TO]] [--output PATH] [--ics-events horas|periods]\n";
}

std::string_view chart_usage_line() {
  return "Usage: orbilane --chart north|south|east|west PATH [YYYY-MM-DD]\n";
}

std::string_view share_card_usage_line() {
  return "Usage: orbilane --share-card PATH\n";
}

}  // namespace orbilane
