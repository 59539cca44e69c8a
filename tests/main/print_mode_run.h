// Runs one print mode in-process on given settings and a fixed present
// instant, and keeps what it wrote.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"
#include "main/print_modes.h"

namespace orbilane::testing {

struct ModeRun {
  int status = -1;
  std::string out;
  std::string err;

  // std::getline drops each line feed and makes no extra entry after the last one, so "a\n\n"
  // gives "a" and "". Text without a closing line feed still gives its last line, which
  // out_line_feeds does not count.
  std::vector<std::string> out_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::size_t out_line_feeds() const {
    std::size_t count = 0;
    for (const char ch : out) count += ch == '\n';
    return count;
  }
};

template <typename Mode>
ModeRun run_print_mode(const AppSettings& settings, UtcDateTime now, Mode&& mode) {
  std::ostringstream out;
  std::ostringstream err;
  const PrintContext context{settings, to_time_point(now), out, err};
  ModeRun run;
  run.status = mode(context);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// So near the pole the sun does not rise or set around the solstices, which brings out the
// no-sunrise and no-sunset paths.
inline AppSettings polar_settings() {
  AppSettings settings;
  settings.latitude = 89.9;
  return settings;
}

}  // namespace orbilane::testing
