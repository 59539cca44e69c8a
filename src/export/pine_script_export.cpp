#include "export/pine_script_export.h"

#include <cctype>

#include <fmt/format.h>

#include "core/version.h"
#include "hora/clock_text.h"
#include "hora/planet.h"
#include "platform/unicode_text.h"

namespace orbilane {
namespace {

// Everything between the title and the first transition. The switch names
// six lords; Saturn takes the default colour of the last branch.
constexpr std::string_view PINE_HEAD_BODY =
    "\n"
    "showSubHoras = input.bool(true, \"Show 144 Sookshma Sub-Hora Lines\")\n"
    "showLabels   = input.bool(true, \"Show Planet Labels\")\n"
    "\n"
    "planetColor(string p) =>\n"
    "    switch p\n"
    "        \"Sun\"     => color.new(#dc2626, 15)\n"
    "        \"Moon\"    => color.new(#2563eb, 15)\n"
    "        \"Mars\"    => color.new(#d9381e, 15)\n"
    "        \"Mercury\" => color.new(#16a34a, 15)\n"
    "        \"Jupiter\" => color.new(#e07216, 15)\n"
    "        \"Venus\"   => color.new(#d61f69, 15)\n"
    "        => color.new(#155eef, 15)\n"
    "\n"
    "drawTransition(int tsMs, string horaLord, string subLord, bool isMajor) =>\n"
    "    if time <= tsMs and time_close > tsMs\n"
    "        if isMajor\n"
    "            line.new(bar_index, low, bar_index, high, extend=extend.both, "
    "color=planetColor(horaLord), width=2, style=line.style_solid)\n"
    "            if showLabels\n"
    "                label.new(bar_index, high, horaLord + \" Hora\", "
    "style=label.style_label_down, color=planetColor(horaLord), textcolor=color.white, "
    "size=size.small)\n"
    "        else if showSubHoras\n"
    "            line.new(bar_index, low, bar_index, high, extend=extend.both, "
    "color=planetColor(subLord), width=1, style=line.style_dotted)\n"
    "            if showLabels\n"
    "                label.new(bar_index, low, horaLord + \"/\" + subLord, "
    "style=label.style_label_up, color=planetColor(subLord), textcolor=color.white, "
    "size=size.tiny)\n"
    "\n";

// The site's host name with its first letter in upper case.
std::string brand() {
  std::string name(SITE_HOST);
  if (!name.empty()) {
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  }
  return name;
}

// Double quotes would end the Pine string literals the location sits in, and
// a line feed would break them. The quotes go first: taking one out from
// between the bytes of a malformed sequence could join them into a control
// character.
std::string title_location(std::string_view location_name) {
  std::string title(location_name);
  std::erase(title, '"');
  return spaces_for_control_characters(title);
}

std::string transition_line(UtcDateTime start, Planet hora_lord, Planet sub_lord, bool major) {
  return fmt::format("drawTransition({}, \"{}\", \"{}\", {})\n", epoch_millis(start),
                     planet_name(hora_lord), planet_name(sub_lord), major ? "true" : "false");
}

}  // namespace

std::int64_t epoch_millis(UtcDateTime instant) {
  return unix_seconds(instant) * 1000 + static_cast<std::int64_t>(instant.nanoseconds / 1'000'000);
}

std::string pine_script_text(const HoraDay& day, std::string_view location_name) {
  const std::string site = brand();
  const std::string title =
      fmt::format("{} {}", title_location(location_name), format_date(day.date));

  std::string script = "//@version=5\n";
  script += fmt::format(
      "indicator(\"{} - Hora & Sub-Hora ({})\", overlay=true, max_lines_count=500, "
      "max_labels_count=500)\n",
      site, title);
  script += PINE_HEAD_BODY;
  for (const Hora& hora : day.horas) {
    const Planet first_sub_lord = hora.sub_horas.empty() ? hora.lord : hora.sub_horas.front().lord;
    script += transition_line(hora.start, hora.lord, first_sub_lord, true);
    for (std::size_t i = 1; i < hora.sub_horas.size(); ++i) {
      script += transition_line(hora.sub_horas[i].start, hora.lord, hora.sub_horas[i].lord, false);
    }
  }
  script += "\n";
  script += "var table brandTable = table.new(position.bottom_right, 1, 1)\n";
  script += "if barstate.islast\n";
  script += fmt::format(
      "    table.cell(brandTable, 0, 0, \"{} | Orbilane ({})\", text_color=#f59e0b, "
      "bgcolor=color.new(#070a13, 15), text_size=size.small)\n",
      site, title);
  return script;
}

}  // namespace orbilane
