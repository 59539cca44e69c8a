/*
 * Prints one row per entry of a computed graha table, as tab-separated text or as JSON. Both forms
 * read the same table, so they differ in wording and rounding but not in the positions. The date
 * and the present instant choose what the table is computed for.
 */
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "astronomy/engine_config.h"
#include "hora/hora_day.h"
#include "main/json_output.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"
#include "panchang/graha_table.h"

namespace orbilane {
namespace {

// Six tab-separated columns; the retrograde mark joins the short name without a tab, so a marked
// row keeps the same columns as an unmarked one.
std::string row_line(const GrahaRow& row) {
  return fmt::format("{}{}\t{}\t{}\t{}\t{} (Pada {})\t{}", row.short_name,
                     shows_retrograde_mark(row) ? RETROGRADE_MARK : "", row.name, row.sign_name,
                     row.degree_text, row.nakshatra_name, row.pada, motion_text(row));
}

std::string positions_text(const GrahaTable& table) {
  // The ayanamsa is rounded to two decimals here, so 24.137 shows as 24.14; the JSON carries the
  // unrounded value.
  std::string text = fmt::format("Graha Positions (Lahiri Sidereal) | {} | Ayanamsa: {:.2f}°",
                                 table.header_label, table.ayanamsa);
  for (const GrahaRow& row : table.rows) {
    text += '\n';
    text += row_line(row);
  }
  return text;
}

// The motion as a word a script can compare, rather than the marked text.
std::string_view motion_word(const GrahaRow& row) {
  // The order matters: the ascendant and a mean node get their own words before the retrograde
  // flag is looked at, so a mean node with the flag set still gives "mean_node".
  if (row.is_ascendant) return "lagna";
  if (is_mean_node(row)) return "mean_node";
  return row.retrograde ? "retrograde" : "direct";
}

Json graha_json(const GrahaRow& row) {
  return Json{{"code", row.short_name},
              {"name", row.name},
              {"sign", Json{{"number", row.sign_index + 1}, {"name", row.sign_name}}},
              {"degrees", row.degrees},
              {"minutes", row.minutes},
              {"nakshatra", row.nakshatra_name},
              {"pada", row.pada},
              {"retrograde", row.retrograde},
              {"motion", motion_word(row)}};
}

}  // namespace

// The sidereal positions at the present instant, or at the present local
// clock time on the date given. It never fails.
int print_positions_mode(const PrintContext& context, std::optional<CivilDate> date,
                         OutputFormat format) {
  const EngineConfig config = engine_config(context.settings);
  const UtcDateTime now = present_instant(context);
  const CivilDate current_vedic_date = vedic_date_of(now, config);
  const CivilDate selected = date.value_or(current_vedic_date);
  const GrahaTable table =
      compute_graha_table(selected, current_vedic_date, now, config, context.settings.clock_format);
  if (format == OutputFormat::text) return print_text(context, positions_text(table));
  Json grahas = Json::array();
  for (const GrahaRow& row : table.rows) grahas.push_back(graha_json(row));
  // Takes the same dates and now as the table, since a second clock reading could differ from the
  // one behind the positions.
  const UtcDateTime instant = graha_instant(selected, current_vedic_date, now, config.zone);
  return print_json(context, Json{{"instant", instant_json(instant, config.zone)},
                                  {"location", location_json(context.settings, config)},
                                  {"ayanamsa", table.ayanamsa},
                                  {"grahas", std::move(grahas)}});
}

}  // namespace orbilane
