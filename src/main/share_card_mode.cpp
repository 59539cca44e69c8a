#include <ostream>
#include <variant>

#include "astronomy/engine_config.h"
#include "export/share_card.h"
#include "hora/hora_day.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"
#include "panchang/panchang_day.h"

namespace orbilane {

// The card of the present instant, as the settings page would copy it, saved
// as a PNG file. The file appears whole or not at all; "-" writes it to
// standard output.
int share_card_mode(const PrintContext& context, const std::string& path) {
  const EngineConfig config = engine_config(context.settings);
  const UtcDateTime now = present_instant(context);
  const CivilDate date = day_to_build(context, config, std::nullopt);
  const HoraDayResult built = build_hora_day(date, config);
  if (const auto* polar = std::get_if<PolarDayError>(&built)) {
    return report_polar_day(context, *polar);
  }
  const HoraDay& day = std::get<HoraDay>(built);
  const PanchangDay panchang = compute_panchang(date, config, context.settings.clock_format);
  return write_image(context, path,
                     render_share_card({day, panchang, now, context.settings.location_name,
                                        context.settings.clock_format}));
}

}  // namespace orbilane
