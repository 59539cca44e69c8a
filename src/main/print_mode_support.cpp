#include "main/print_mode_support.h"

#include <ostream>

#include "hora/hora_day.h"
#include "icon/png.h"
#include "platform/atomic_file.h"

namespace orbilane {

UtcDateTime present_instant(const PrintContext& context) {
  return from_time_point(context.now);
}

CivilDate day_to_build(const PrintContext& context, const EngineConfig& config,
                       std::optional<CivilDate> date) {
  if (date) return *date;
  return vedic_date_of(present_instant(context), config);
}

HoraDayResult present_hora_day(UtcDateTime now, const EngineConfig& config) {
  HoraDayResult result = build_hora_day_uncalibrated(vedic_date_of(now, config), config);
  if (const auto* day = std::get_if<HoraDay>(&result)) {
    // Where the zone's calendar date and the solar day disagree (far from the
    // zone's meridian), the date found may not cover the instant: one step to
    // the neighbouring date settles it.
    if (now < day->sunrise) {
      result = build_hora_day_uncalibrated(previous_date(day->date), config);
    } else if (now >= day->next_sunrise) {
      result = build_hora_day_uncalibrated(next_date(day->date), config);
    }
  }
  return result;
}

int print_text(const PrintContext& context, std::string_view text) {
  context.out << text << '\n';
  context.out.flush();
  return 0;
}

int write_image(const PrintContext& context, const std::string& path, const PixelBuffer& image) {
  const std::vector<std::uint8_t> png = encode_png(image);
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
  if (const Result<void> written = write_file_atomically(path, png); !written) {
    context.err << "Failed to write " << path << ": " << written.failure().message << "\n";
    return 1;
  }
  return 0;
}

int report_polar_day(const PrintContext& context, const PolarDayError& error) {
  context.err << error.message() << '\n';
  return 1;
}

}  // namespace orbilane
