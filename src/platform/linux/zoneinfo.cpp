#include "platform/zoneinfo.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace orbilane {
namespace {

constexpr std::string_view ZONEINFO_DIR = "/usr/share/zoneinfo";

// No zone file is anywhere near this; a larger file is not one.
constexpr std::size_t MAX_ZONE_FILE_BYTES = std::size_t{1} << 22;

// Zone names are relative paths of plain words. Anything else (an absolute
// path, "..", odd characters) is not a zone.
bool is_plausible_zone_name(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  std::size_t component_start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      if (i == component_start || name[component_start] == '.') return false;
      component_start = i + 1;
      continue;
    }
    const char c = name[i];
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '+' || c == '.';
    if (!ok) return false;
  }
  // Files and folders of the zoneinfo directory that are not database names:
  // the alternative trees, the system's own zone and the legacy rules file.
  const std::string_view first = name.substr(0, name.find('/'));
  return first != "posix" && first != "right" && name != "localtime" && name != "posixrules";
}

}  // namespace

std::optional<std::vector<std::uint8_t>> read_zoneinfo_file(std::string_view name) {
  if (!is_plausible_zone_name(name)) return std::nullopt;
  const std::string path = std::string(ZONEINFO_DIR) + "/" + std::string(name);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[8192];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (bytes.size() > MAX_ZONE_FILE_BYTES) break;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

}  // namespace orbilane

namespace orbilane {

std::vector<std::string> zoneinfo_names() {
  // The text form of the whole database: a line "Z NAME ..." for each zone
  // and "L TARGET NAME" for each link.
  std::ifstream in(std::string(ZONEINFO_DIR) + "/tzdata.zi");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind;
    std::string name;
    fields >> kind >> name;
    if (kind == "L") fields >> name;
    if ((kind == "Z" || kind == "L") && is_plausible_zone_name(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace orbilane
