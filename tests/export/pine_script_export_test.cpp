/*
 * Compares the Pine Script text generated for a Hora day with exact expected lines, and checks the
 * conversion of UTC instants to the epoch milliseconds in which its timestamps are written. The
 * days come from a shared Kolkata fixture that takes the number of Sub-Horas, and the text is
 * split into lines that the tests address by index. Those indexes rest on a fixed layout: 27 head
 * lines, then the transitions in time order, then 4 closing lines. A line added to the head
 * therefore shifts the transition checks as well.
 */
#include "export/pine_script_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "hora_day_fixture.h"

#include "support/text_lines.h"

namespace orbilane {
namespace {

using testing::make_hora_day;

using testing::lines_of;

using testing::kolkata_day;

struct MillisCase {
  const char* name;
  UtcDateTime instant;
  std::int64_t millis;
};

TEST(EpochMillis, WholeMillisecondsSinceTheEpoch) {
  // The fraction is set after utc_at, which is given whole seconds here. Nanoseconds count forward
  // from that second even before the epoch, so 23:59:59 plus 500'000'000 ns is -1000 + 500 = -500.
  const auto at = [](CivilDate date, unsigned h, unsigned m, unsigned s, std::uint32_t ns) {
    UtcDateTime t = utc_at(date, h, m, s);
    t.nanoseconds = ns;
    return t;
  };
  const MillisCase cases[] = {
      {"epoch", at({1970, 1, 1}, 0, 0, 0, 0), 0},
      {"999 999 ns add nothing", at({1970, 1, 1}, 0, 0, 0, 999'999), 0},
      {"one millisecond", at({1970, 1, 1}, 0, 0, 0, 1'000'000), 1},
      {"last millisecond of a second", at({1970, 1, 1}, 0, 0, 1, 999'999'999), 1999},
      {"one second before", at({1969, 12, 31}, 23, 59, 59, 0), -1000},
      {"half a second before", at({1969, 12, 31}, 23, 59, 59, 500'000'000), -500},
      {"a day in 1900", at({1900, 1, 1}, 0, 0, 0, 0), -2208988800000},
      {"2026-03-05 00:45", at({2026, 3, 5}, 0, 45, 0, 0), 1772671500000},
  };
  for (const MillisCase& c : cases) EXPECT_EQ(epoch_millis(c.instant), c.millis) << c.name;
}

TEST(PineScript, LineCountFollowsTheSubHoraCount) {
  for (const std::uint64_t n : {1u, 6u, 12u}) {
    const std::string script = pine_script_text(kolkata_day(n), "Kolkata");
    // One major line per Hora, n - 1 minor lines for the rest of its Sub-Horas: n = 6 gives 27 +
    // 24 + 120 + 4 = 175. The formula needs n of at least 1.
    const std::size_t expected = 27 + 24 + 24 * (n - 1) + 4;
    EXPECT_EQ(static_cast<std::size_t>(std::count(script.begin(), script.end(), '\n')), expected)
        << n;
    // Equal to the newline count, so the final newline ends the last line and does not open an
    // empty one.
    EXPECT_EQ(lines_of(script).size(), expected) << n;
    EXPECT_EQ(script.back(), '\n');
  }
}

TEST(PineScript, HeadTitleDropsDoubleQuotesOnly) {
  // The apostrophe and the comma of the location must survive, while its double quotes would end
  // the Pine string literal early.
  const std::vector<std::string> lines =
      lines_of(pine_script_text(kolkata_day(6), "O'Hare, \"IL\""));
  EXPECT_EQ(lines[0], "//@version=5");
  EXPECT_EQ(lines[1],
            "indicator(\"Orbilane.app - Hora & Sub-Hora (O'Hare, IL 2026-03-05)\", overlay=true, "
            "max_lines_count=500, max_labels_count=500)");
  EXPECT_EQ(lines[3], "showSubHoras = input.bool(true, \"Show 144 Sookshma Sub-Hora Lines\")");
  EXPECT_EQ(lines[4], "showLabels   = input.bool(true, \"Show Planet Labels\")");
  EXPECT_EQ(lines[14], "        => color.new(#155eef, 15)");
  EXPECT_EQ(lines[25],
            "                label.new(bar_index, low, horaLord + \"/\" + subLord, "
            "style=label.style_label_up, color=planetColor(subLord), textcolor=color.white, "
            "size=size.tiny)");
  EXPECT_EQ(lines[26], "");
  EXPECT_EQ(lines.back(),
            "    table.cell(brandTable, 0, 0, \"Orbilane.app | Orbilane (O'Hare, IL 2026-03-05)\", "
            "text_color=#f59e0b, bgcolor=color.new(#070a13, 15), text_size=size.small)");
  EXPECT_EQ(lines[lines.size() - 4], "");
  EXPECT_EQ(lines[lines.size() - 3],
            "var table brandTable = table.new(position.bottom_right, 1, 1)");
  EXPECT_EQ(lines[lines.size() - 2], "if barstate.islast");
}

TEST(PineScript, MajorAndMinorTransitions) {
  const std::vector<std::string> lines = lines_of(pine_script_text(kolkata_day(6), "K"));
  // Jupiter's Hora: its Sub-Horas run Jupiter, Venus, Saturn, Sun, Moon, Mars.
  EXPECT_EQ(lines[27], "drawTransition(1772671500000, \"Jupiter\", \"Jupiter\", true)");
  EXPECT_EQ(lines[28], "drawTransition(1772672100000, \"Jupiter\", \"Venus\", false)");
  EXPECT_EQ(lines[29], "drawTransition(1772672700000, \"Jupiter\", \"Saturn\", false)");
  EXPECT_EQ(lines[32], "drawTransition(1772674500000, \"Jupiter\", \"Mars\", false)");
  EXPECT_EQ(lines[33], "drawTransition(1772675100000, \"Mars\", \"Mars\", true)");
  // Hora 7 is Saturn's, written with its full name.
  EXPECT_EQ(lines[27 + 6 * 6], "drawTransition(1772693100000, \"Saturn\", \"Saturn\", true)");
}

TEST(PineScript, SingleOrNoSubHoraGivesOnlyTheMajorLine) {
  // Zero behaves like one: the Mars line follows Jupiter's directly, 3600000 ms later.
  for (const std::uint64_t n : {0u, 1u}) {
    const std::vector<std::string> lines = lines_of(pine_script_text(kolkata_day(n), "K"));
    EXPECT_EQ(lines[27], "drawTransition(1772671500000, \"Jupiter\", \"Jupiter\", true)") << n;
    EXPECT_EQ(lines[28], "drawTransition(1772675100000, \"Mars\", \"Mars\", true)") << n;
  }
}

}  // namespace
}  // namespace orbilane
