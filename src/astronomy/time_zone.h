// Time zones of the IANA database (the system's compiled zoneinfo files).
// This is the only place that knows how zones are stored; everything else
// asks a ZoneId for offsets, abbreviations and conversions.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/utc_date_time.h"

namespace orbilane {

// A wall-clock reading in some zone.
struct LocalDateTime {
  CivilDate date;
  std::uint32_t seconds_of_day = 0;  // 0..86399
  std::uint32_t nanoseconds = 0;

  auto operator<=>(const LocalDateTime&) const = default;

  unsigned hour() const { return seconds_of_day / 3600; }
  unsigned minute() const { return seconds_of_day % 3600 / 60; }
  unsigned second() const { return seconds_of_day % 60; }
};

// What a zone has in force at one instant. The abbreviation stays valid for
// the life of the process.
struct ZoneOffset {
  std::int32_t offset_seconds = 0;  // total UTC offset, standard plus daylight, east positive
  std::string_view abbreviation;    // as the database spells it; may in principle be empty
  bool is_dst = false;
};

// The UTC instants a local wall-clock time stands for: none in a gap (clocks
// jumped over it), two in an overlap (clocks went back over it), in time order.
struct LocalInstants {
  std::size_t count = 0;
  std::array<UtcDateTime, 2> instants{};

  const UtcDateTime* begin() const { return instants.data(); }
  const UtcDateTime* end() const { return instants.data() + count; }
};

namespace tz_detail {
struct Zone;

// A zone read from the bytes of a compiled zoneinfo (TZif) file, or nothing
// when the bytes are not one.
std::shared_ptr<const Zone> read_tzif(const std::vector<unsigned char>& bytes, std::string name);
}  // namespace tz_detail

class ZoneId {
 public:
  // America/New_York.
  ZoneId();

  // The zone or link of exactly this name (case-sensitive); nullopt when the
  // database has no such name.
  static std::optional<ZoneId> find(std::string_view name);
  // The zone of exactly this name, or America/New_York when there is none
  // (an empty name included).
  static ZoneId from_name(std::string_view name);

  // A zone that the caller keeps alive (one read by tz_detail::read_tzif).
  static ZoneId of(const tz_detail::Zone& zone) { return ZoneId{&zone}; }

  // The name it was found by (a link keeps its own name, e.g. Asia/Calcutta).
  const std::string& name() const;

  ZoneOffset offset_at(UtcDateTime instant) const;
  std::int32_t offset_seconds_at(UtcDateTime instant) const {
    return offset_at(instant).offset_seconds;
  }
  std::string_view abbreviation_at(UtcDateTime instant) const {
    return offset_at(instant).abbreviation;
  }

  // The wall clock at an instant: the full offset, seconds included, is added.
  LocalDateTime to_local(UtcDateTime instant) const;
  // Every UTC instant whose wall clock reads `local`.
  LocalInstants to_utc(const LocalDateTime& local) const;

  friend bool operator==(const ZoneId& a, const ZoneId& b) { return a.zone_ == b.zone_; }

 private:
  explicit ZoneId(const tz_detail::Zone* zone) : zone_(zone) {}
  const tz_detail::Zone* zone_;  // owned by the process-wide zone registry, never freed
};

}  // namespace orbilane
