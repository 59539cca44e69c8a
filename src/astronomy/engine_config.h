// The clamped view of the settings that every engine takes. Built afresh from
// the settings at every engine call, never kept.
#pragma once

#include <cstdint>

#include "astronomy/time_zone.h"
#include "core/app_settings.h"

namespace orbilane {

struct EngineConfig {
  double latitude = 40.7128;   // degrees, north positive, within -89.9..89.9
  double longitude = -74.006;  // degrees, east positive, within -180..180
  ZoneId zone;                 // unknown names fall back to America/New_York
  HoraSystem hora_system = HoraSystem::proportional;
  std::uint32_t sub_horas_per_hora = 6;  // 1..12
  SubHoraOrder sub_hora_order = SubHoraOrder::weekday;
  SunriseDefinition sunrise_definition = SunriseDefinition::upper_limb_refraction;
  double sunrise_offset_minutes = 0.0;  // -5..5
  Calculation calculation = Calculation::standard;
};

// Clamps each number into its range (a NaN is passed through unchanged, as
// it compares neither below nor above a bound) and looks the zone up.
EngineConfig engine_config(const AppSettings& settings);

}  // namespace orbilane
