#include "platform/temp_dir.h"

#include <cstdlib>

namespace orbilane {

// Linux has no per-user temporary folder in its system configuration (macOS
// has one), so the choice is TMPDIR or /tmp.
std::filesystem::path temporary_directory() {
  const char* tmpdir = std::getenv("TMPDIR");
  // An empty TMPDIR would put the file in whatever the working folder is.
  if (tmpdir != nullptr && tmpdir[0] != '\0') return tmpdir;
  return "/tmp";
}

}  // namespace orbilane
