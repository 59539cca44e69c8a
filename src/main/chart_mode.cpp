#include "astronomy/engine_config.h"
#include "chart/chart_image.h"
#include "hora/hora_day.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"
#include "panchang/graha_table.h"
#include "panchang/panchang_day.h"

namespace orbilane {

// The positions are those the window shows for the date: at the present
// instant on today's date, at the present local clock time on another. It
// never fails but for writing the file.
int chart_mode(const PrintContext& context, ChartStyle style, const std::string& path,
               std::optional<CivilDate> date) {
  const EngineConfig config = engine_config(context.settings);
  const UtcDateTime now = present_instant(context);
  const CivilDate today = vedic_date_of(now, config);
  const CivilDate shown = date.value_or(today);
  const ClockFormat clock_format = context.settings.clock_format;
  const GrahaTable table = compute_graha_table(shown, today, now, config, clock_format);
  const PanchangDay panchang = compute_panchang(shown, config, clock_format);
  const ChartInputs inputs{style, table, panchang, city_of(context.settings.location_name)};
  return write_image(context, path, render_chart_image(inputs, default_font_set()));
}

}  // namespace orbilane
