/*
 * Derives candidate paths from the launcher's own path and replaces the process with the first
 * that is a regular file; every failure prints its reason.
 */
#include "main/window_program.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "platform/program_layout.h"
#include "platform/this_process.h"

namespace orbilane {

int hand_over_to_window_program(char** argv) {
  const auto launcher = running_executable_path();
  if (!launcher) {
    std::cerr << "orbilane: cannot find the window program: " << launcher.failure().message << '\n';
    return 1;
  }
  const auto candidates = window_program_candidates(*launcher);
  for (const auto& program : candidates) {
    std::error_code ec;
    // With the error code overload, a path that cannot be examined is skipped instead of throwing.
    if (!std::filesystem::is_regular_file(program, ec)) continue;
    const std::string error = replace_process_with(program, argv);
    std::cerr << "orbilane: cannot start the window program " << program.string() << ": " << error
              << '\n';
    // A candidate that exists but fails to start ends the search.
    return 1;
  }
  std::cerr << "orbilane: the window program is missing (looked for " << candidates.front().string()
            << "); reinstall Orbilane\n";
  return 1;
}

}  // namespace orbilane
