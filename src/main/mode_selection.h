// Choosing what the process does from its argument list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "astronomy/civil_date.h"
#include "chart/chart_style.h"
#include "export/calendar_events.h"

namespace orbilane {

enum class ModeKind {
  print_now,
  print_date,
  social_post,
  pine_script,
  print_panchang,
  print_positions,
  share_card,
  chart,
  ics,
  find_location,
  version,
  help,
  watch,
  watch_json,
  // Shows the running application's window, or starts the application.
  show,
  application,
  // A mode flag with operands that cannot be used.
  usage_error,
};

struct Mode {
  Mode(ModeKind kind = ModeKind::application, std::optional<CivilDate> date = {},
       std::string path = {})
      : kind(kind), date(date), path(std::move(path)) {}

  ModeKind kind;
  // The date operand, when the mode takes one and it parsed.
  std::optional<CivilDate> date;
  // The output path of share_card and chart.
  std::string path;
  ChartStyle chart_style = ChartStyle::south;
  // What is wrong with the command line, for usage_error, and the usage
  // line printed after it.
  std::string problem;
  std::string usage_line;
  // The place to search for: the operand of find_location, or of --location
  // for a mode that computes at a place.
  std::optional<std::string> location_query;
  // --json: the modes that offer it print one JSON object instead of text.
  bool json = false;
  // --ics: the last date of the range (the first is `date`; both unset for
  // the default range) and which events (--ics-events). Its `path` is the
  // --output file, empty for standard output.
  std::optional<CivilDate> end_date;
  CalendarEventKinds calendar_events = CalendarEventKinds::all;
  // The exit status of a usage error.
  int usage_status = 1;
  // --precise: this run computes with the Swiss Ephemeris whatever the
  // settings say. Only the modes that compute take it.
  bool precise = false;

  bool operator==(const Mode&) const = default;
};

// Whether the mode has a JSON form (--json).
bool offers_json(ModeKind kind);

// `args` is the whole command line, the program's own path included. Flags
// match whole arguments exactly and may stand anywhere. The first rule that
// applies wins.
Mode choose_mode(std::span<const std::string> args);

// The flag that picks the precise calculation for one run; it may stand
// anywhere, beside any mode.
inline constexpr std::string_view PRECISE_FLAG = "--precise";

// One line for standard error for every argument that `choose_mode` skipped
// or ignored, and why, in argument order.
std::vector<std::string> ignored_argument_notes(std::span<const std::string> args);

// Whether the mode computes its output at a place, and so takes --location.
bool takes_location(ModeKind kind);

// The usage text printed by --help.
std::string_view usage_text();

// The usage line of --chart, printed after its usage errors.
std::string_view chart_usage_line();

// The usage line of --share-card, printed after its usage errors.
std::string_view share_card_usage_line();

// The usage line of --ics, printed after its usage errors.
std::string_view ics_usage_line();

// The most days one --ics file covers.
inline constexpr std::int64_t MAX_CALENDAR_DAYS = 400;

}  // namespace orbilane
