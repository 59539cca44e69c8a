#include <string>
#include <string_view>

#include <fmt/format.h>

#include "astronomy/engine_config.h"
#include "hora/clock_text.h"
#include "hora/hora_day.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"
#include "panchang/graha_table.h"

namespace orbilane {
namespace {

std::string row_line(const GrahaRow& row) {
  return fmt::format("{}{}\t{}\t{}\t{}\t{} (Pada {})\t{}", row.short_name,
                     shows_retrograde_mark(row) ? RETROGRADE_MARK : "", row.name, row.sign_name,
                     row.degree_text, row.nakshatra_name, row.pada, motion_text(row));
}

std::string positions_text(const GrahaTable& table) {
  std::string text = fmt::format("Graha Positions (Lahiri Sidereal) | {} | Ayanamsa: {:.2f}°",
                                 table.header_label, table.ayanamsa);
  for (const GrahaRow& row : table.rows) {
    text += '\n';
    text += row_line(row);
  }
  return text;
}

}  // namespace

// The sidereal positions at the present instant, or at the present local
// clock time on the date given. It never fails.
int print_positions_mode(const PrintContext& context, std::optional<CivilDate> date) {
  const EngineConfig config = engine_config(context.settings);
  const UtcDateTime now = present_instant(context);
  const CivilDate current_vedic_date = vedic_date_of(now, config);
  const GrahaTable table =
      compute_graha_table(date.value_or(current_vedic_date), current_vedic_date, now, config.zone,
                          clock_24h_of(context.settings.clock_format), config.latitude,
                          config.longitude, config.calculation);
  return print_text(context, positions_text(table));
}

}  // namespace orbilane
