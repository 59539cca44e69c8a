#include "main/print_mode_support.h"

#include <ostream>

#include "hora/hora_day.h"

namespace orbilane {

UtcDateTime present_instant(const PrintContext& context) {
  return from_time_point(context.now);
}

CivilDate day_to_build(const PrintContext& context, const EngineConfig& config,
                       std::optional<CivilDate> date) {
  if (date) return *date;
  return vedic_date_of(present_instant(context), config);
}

int print_text(const PrintContext& context, std::string_view text) {
  context.out << text << '\n';
  context.out.flush();
  return 0;
}

int report_polar_day(const PrintContext& context, const PolarDayError& error) {
  context.err << error.message() << '\n';
  return 1;
}

}  // namespace orbilane
