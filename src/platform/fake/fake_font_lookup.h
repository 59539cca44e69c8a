// A font lookup for tests: answers from tables and records what was asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/font_lookup.h"

namespace orbilane {

class FakeFontLookup final : public FontLookup {
 public:
  // Requests are answered from `matches` by family and boldness; files are
  // read from `files` when present there, otherwise from the real disk when
  // `read_real_files` is set (so tests can use installed fonts by path).
  std::map<std::pair<std::string, bool>, std::string> matches;
  std::map<std::string, std::vector<std::uint8_t>> files;
  bool read_real_files = false;

  std::vector<FontRequest> requests;
  std::vector<std::string> reads;

  std::optional<std::string> find_font_file(const FontRequest& request) override;
  std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) override;
};

}  // namespace orbilane
