#include <ostream>
#include <variant>

#include "astronomy/engine_config.h"
#include "export/share_card.h"
#include "hora/clock_text.h"
#include "hora/hora_day.h"
#include "icon/png.h"
#include "main/print_mode_support.h"
#include "main/print_modes.h"
#include "panchang/panchang_day.h"
#include "platform/atomic_file.h"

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
  const PanchangDay panchang =
      compute_panchang(date, config.zone, clock_24h_of(context.settings.clock_format),
                       config.latitude, config.longitude);
  const PixelBuffer card = render_share_card(
      {day, panchang, now, context.settings.location_name, context.settings.clock_format});
  const std::vector<std::uint8_t> png = encode_png(card);
  if (png.empty()) {
    context.err << "Failed to write " << path << ": the image could not be encoded\n";
    return 1;
  }
  if (path == "-") {
    // As with other tools, "-" is standard output (a pipe to an image viewer).
    context.out.write(reinterpret_cast<const char*>(png.data()),
                      static_cast<std::streamsize>(png.size()));
    return 0;
  }
  if (const auto error = write_file_atomically(path, png)) {
    context.err << "Failed to write " << path << ": " << *error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace orbilane
