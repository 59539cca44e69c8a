#include "astronomy/time_zone.h"

// Interim: every zone answers as UTC until the zoneinfo reader lands.
namespace orbilane {
namespace tz_detail {
struct Zone {
  std::string name;
};
}  // namespace tz_detail

namespace {
const tz_detail::Zone NEW_YORK{"America/New_York"};
}

ZoneId::ZoneId() : zone_(&NEW_YORK) {}
std::optional<ZoneId> ZoneId::find(std::string_view) {
  return std::nullopt;
}
ZoneId ZoneId::from_name(std::string_view) {
  return ZoneId{};
}
const std::string& ZoneId::name() const {
  return zone_->name;
}
ZoneOffset ZoneId::offset_at(UtcDateTime) const {
  return ZoneOffset{0, "UTC", false};
}
LocalDateTime ZoneId::to_local(UtcDateTime instant) const {
  return LocalDateTime{instant.date, instant.seconds_of_day, instant.nanoseconds};
}
LocalInstants ZoneId::to_utc(const LocalDateTime& local) const {
  LocalInstants result;
  result.count = 1;
  result.instants[0] = UtcDateTime{local.date, local.seconds_of_day, local.nanoseconds};
  return result;
}

}  // namespace orbilane
