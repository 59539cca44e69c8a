/*
 * Answers from in-memory tables, noting each request or path before the lookup so that failed ones
 * are recorded too.
 */
#include "platform/fake/fake_font_lookup.h"

#include <fstream>
#include <iterator>

namespace orbilane {

std::optional<std::string> FakeFontLookup::find_font_file(const FontRequest& request) {
  requests.push_back(request);
  const auto found = matches.find({request.family, request.bold});
  if (found == matches.end()) return std::nullopt;
  return found->second;
}

std::optional<std::vector<std::uint8_t>> FakeFontLookup::read_file(const std::string& path) {
  reads.push_back(path);
  // A table entry wins over a real file at the same path, even when the entry holds no bytes.
  if (const auto found = files.find(path); found != files.end()) return found->second;
  if (!read_real_files) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
}

}  // namespace orbilane
