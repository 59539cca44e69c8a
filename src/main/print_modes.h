// The command-line print modes. Each computes one text from the saved settings
// and the instant taken at the start of the mode, writes it to `out` and
// returns the process exit status; failures go to `err`.
#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include "astronomy/civil_date.h"
#include "chart/chart_style.h"
#include "core/app_settings.h"
#include "export/calendar_events.h"

namespace orbilane {

using SystemInstant = std::chrono::system_clock::time_point;

struct PrintContext {
  const AppSettings& settings;
  SystemInstant now;
  std::ostream& out;
  std::ostream& err;
};

// What --json asks of the four modes that offer it: one JSON object instead
// of the text.
enum class OutputFormat { text, json };

int print_now_mode(const PrintContext& context, OutputFormat format = OutputFormat::text);
int print_date_mode(const PrintContext& context, CivilDate date,
                    OutputFormat format = OutputFormat::text);
int social_post_mode(const PrintContext& context);
// Without a date the present Vedic date is used.
int pine_script_mode(const PrintContext& context, std::optional<CivilDate> date);
int print_panchang_mode(const PrintContext& context, std::optional<CivilDate> date,
                        OutputFormat format = OutputFormat::text);
int print_positions_mode(const PrintContext& context, std::optional<CivilDate> date,
                         OutputFormat format = OutputFormat::text);
int share_card_mode(const PrintContext& context, const std::string& path);
// The chart of the date (without one, the present Vedic date) as the day
// page's "Day Chart" tab would show it, written as a PNG file.
int chart_mode(const PrintContext& context, ChartStyle style, const std::string& path,
               std::optional<CivilDate> date);

// What --ics asks for: the first and last dates (without a first, the
// present Vedic date; without a last, the 29 days after the first), the
// events, and the file to write (empty: standard output).
struct CalendarRequest {
  std::optional<CivilDate> from;
  std::optional<CivilDate> to;
  CalendarEventKinds events = CalendarEventKinds::all;
  std::string output_path;
};

// The days' events as an iCalendar file. Days without a sunrise or sunset
// are skipped with a note on standard error; status 1 only when the file
// cannot be written.
int ics_mode(const PrintContext& context, const CalendarRequest& request);

}  // namespace orbilane
