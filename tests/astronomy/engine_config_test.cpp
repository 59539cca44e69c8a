/*
 * Checks the conversion of AppSettings, which may hold unusable values, into the EngineConfig the
 * engines take. Numbers are clamped, enumerations copied, and an unknown zone name replaced by a
 * default. NaN is the exception and passes through.
 */
#include "astronomy/engine_config.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orbilane {
namespace {

TEST(EngineConfig, ClampsEveryNumberIntoItsRange) {
  struct Case {
    double latitude, longitude;
    std::uint64_t sub_horas;
    double offset;
    double want_latitude, want_longitude;
    std::uint32_t want_sub_horas;
    double want_offset;
  };
  // The ranges are 89.9 either side of zero for latitude, 180 for longitude, 1 to 12 Sub-Horas and
  // 5 minutes either way for the offset. Values are cut off, not wrapped: longitude -200 becomes
  // -180, not 160. The fourth row sits on the limits and must come through unchanged.
  const Case cases[] = {
      {40.7128, -74.006, 6, 0.0, 40.7128, -74.006, 6, 0.0},
      {95.0, -200.0, 0, 9.5, 89.9, -180.0, 1, 5.0},
      {-95.0, 200.0, 40, -9.5, -89.9, 180.0, 12, -5.0},
      {89.9, 180.0, 12, 5.0, 89.9, 180.0, 12, 5.0},
      {-89.95, -180.0001, 13, -5.0001, -89.9, -180.0, 12, -5.0},
  };
  for (const auto& c : cases) {
    AppSettings settings;
    settings.latitude = c.latitude;
    settings.longitude = c.longitude;
    settings.sub_horas_per_hora = c.sub_horas;
    settings.sunrise_offset_minutes = c.offset;
    const EngineConfig config = engine_config(settings);
    EXPECT_EQ(config.latitude, c.want_latitude) << c.latitude;
    EXPECT_EQ(config.longitude, c.want_longitude) << c.longitude;
    EXPECT_EQ(config.sub_horas_per_hora, c.want_sub_horas) << c.sub_horas;
    EXPECT_EQ(config.sunrise_offset_minutes, c.want_offset) << c.offset;
  }
}

TEST(EngineConfig, CopiesTheEnumerationsAndLooksUpTheZone) {
  AppSettings settings;
  settings.timezone = "Asia/Calcutta";
  settings.hora_system = HoraSystem::equal60_min;
  settings.sub_hora_order = SubHoraOrder::chaldean;
  settings.sunrise_definition = SunriseDefinition::disc_center_geometric;
  const EngineConfig config = engine_config(settings);
  // The older zone name is kept as written, not turned into Asia/Kolkata.
  EXPECT_EQ(config.zone.name(), "Asia/Calcutta");
  EXPECT_EQ(config.hora_system, HoraSystem::equal60_min);
  EXPECT_EQ(config.sub_hora_order, SubHoraOrder::chaldean);
  EXPECT_EQ(config.sunrise_definition, SunriseDefinition::disc_center_geometric);

  // The lookup is case-sensitive: asia/calcutta is not found, and the zone falls back to
  // America/New_York.
  for (const char* name : {"asia/calcutta", ""}) {
    settings.timezone = name;
    EXPECT_EQ(engine_config(settings).zone.name(), "America/New_York") << '"' << name << '"';
  }
}

TEST(EngineConfig, PassesANanThroughForTheEnginesToHandle) {
  AppSettings settings;
  settings.latitude = std::nan("");
  // NaN compares unequal to itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(engine_config(settings).latitude));
}

}  // namespace
}  // namespace orbilane
