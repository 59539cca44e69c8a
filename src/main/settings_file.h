// Reading and writing settings.toml in the configuration folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_settings.h"
#include "core/result.h"

namespace orbilane {

std::filesystem::path settings_path();

// Where an unusable settings file is kept before the defaults replace it.
std::filesystem::path kept_settings_path();

// Why a settings text cannot be used, and where.
struct SettingsProblem {
  std::size_t line = 0;  // 1-based; 0 when no single line is to blame
  std::string reason;

  bool operator==(const SettingsProblem&) const = default;
};

// A value that could not be used: its key took its default.
struct ResetKey {
  std::string key;
  SettingsProblem problem;

  bool operator==(const ResetKey&) const = default;
};

// The settings a text holds. A text that is not a TOML document (or not
// UTF-8) holds none, and `problem` says why; otherwise every key whose value
// has the wrong type or is not one of its words is listed in `reset` and
// takes its default, and every other key keeps its value.
struct ParsedSettings {
  std::optional<AppSettings> settings;
  SettingsProblem problem;
  std::vector<ResetKey> reset;
};

// The settings to run with and, when the file could not be used as it is,
// the one line to tell the user (already logged as a warning).
struct LoadedSettings {
  AppSettings settings;
  std::optional<std::string> notice;
};

// Never fails. A missing file gives the defaults, which are then saved. A
// file that is not TOML is kept as settings.toml.bad and replaced by the
// defaults; one with values that cannot be used is kept there too and
// rewritten with those keys at their defaults. A file that exists but cannot
// be read is left alone and the defaults serve this run only.
LoadedSettings load_settings_with_notice();
AppSettings load_settings();

// Says why on failure. The file is replaced atomically, so an interrupted
// save leaves the previous settings intact; a symbolic link is written
// through and stays a link.
Result<void> save_settings(const AppSettings& settings);

// The parts of the above, for tests and for callers that already hold a text.
ParsedSettings parse_settings(std::string_view toml_text);

// The settings file as it is now, unless its stamp (inode, size and
// modification time) is still `known_stamp`.
std::optional<SettingsFileLook> look_at_settings_file(const std::string& known_stamp);
Result<void> serialize_settings(const AppSettings& settings, std::string& out);

}  // namespace orbilane
