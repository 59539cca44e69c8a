// The system's compiled time-zone database: one TZif file (RFC 8536) per
// zone name. Where the files are and how they are read is known only here;
// the time-zone code parses the bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbilane {

// The TZif file of the zone or link named `name` (exact, case-sensitive), or
// nothing when the database has no such zone. Names that are not database
// names (absolute paths, "..", the alternative trees, the system's own
// "localtime") never reach the file system.
std::optional<std::vector<std::uint8_t>> read_zoneinfo_file(std::string_view name);

// Every zone and link name of the database, sorted, as its tzdata.zi lists
// them; empty when the system has no such list.
std::vector<std::string> zoneinfo_names();

}  // namespace orbilane
