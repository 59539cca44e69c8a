// The zoneinfo reader on any bytes, and zone lookup by any name. The first
// byte picks which. A zone that reads must answer every question without
// fault, and a wall-clock time it maps to an instant must map back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "astronomy/time_zone.h"
#include "fuzz_check.h"

namespace {

using namespace orbilane;

// Instants around and far from the present, chosen by the input's last bytes.
std::vector<std::int64_t> probe_instants(const std::uint8_t* data, std::size_t size) {
  std::vector<std::int64_t> instants{-2208988800, 0, 1772704800, 2208988800, 4102444800};
  if (size >= 8) {
    std::int64_t raw = 0;
    std::memcpy(&raw, data + size - 8, 8);
    // Anywhere in the years 1 to 9999, which is all the calendar code takes.
    constexpr std::int64_t first = -62135596800;  // 0001-01-01
    constexpr std::int64_t last = 253402300799;   // 9999-12-31 23:59:59
    const auto span = static_cast<std::uint64_t>(last - first + 1);
    instants.push_back(first + static_cast<std::int64_t>(static_cast<std::uint64_t>(raw) % span));
  }
  return instants;
}

void check_zone(const ZoneId& zone, const std::vector<std::int64_t>& instants) {
  for (const std::int64_t t : instants) {
    const UtcDateTime instant = from_unix_seconds(t);
    const ZoneOffset offset = zone.offset_at(instant);
    (void)offset.abbreviation.size();
    const LocalDateTime local = zone.to_local(instant);
    for (const UtcDateTime& back : zone.to_utc(local)) {
      FUZZ_CHECK(zone.to_local(back) == local);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::int64_t> instants = probe_instants(data, size);
  if (data[0] % 2 == 0) {
    const std::string_view name(reinterpret_cast<const char*>(data + 1), size - 1);
    if (const auto zone = ZoneId::find(name)) {
      FUZZ_CHECK(zone->name() == name);
      check_zone(*zone, instants);
    }
    return 0;
  }
  const std::vector<unsigned char> bytes(data + 1, data + size);
  if (const auto zone = tz_detail::read_tzif(bytes, "fuzzed")) {
    check_zone(ZoneId::of(*zone), instants);
  }
  return 0;
}
