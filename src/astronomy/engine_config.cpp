#include "astronomy/engine_config.h"

#include <algorithm>

namespace orbilane {
namespace {

// Unlike std::clamp, a NaN passes through untouched (it compares false both
// ways), which is what the sunrise code expects of an unusable number.
double clamp_keeping_nan(double value, double low, double high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

EngineConfig engine_config(const AppSettings& settings) {
  EngineConfig config;
  config.latitude = clamp_keeping_nan(settings.latitude, -89.9, 89.9);
  config.longitude = clamp_keeping_nan(settings.longitude, -180.0, 180.0);
  config.zone = ZoneId::from_name(settings.timezone);
  config.hora_system = settings.hora_system;
  config.sub_horas_per_hora =
      static_cast<std::uint32_t>(std::clamp<std::uint64_t>(settings.sub_horas_per_hora, 1, 12));
  config.sub_hora_order = settings.sub_hora_order;
  config.sunrise_definition = settings.sunrise_definition;
  config.sunrise_offset_minutes = clamp_keeping_nan(settings.sunrise_offset_minutes, -5.0, 5.0);
  config.calculation = settings.calculation;
  return config;
}

}  // namespace orbilane
