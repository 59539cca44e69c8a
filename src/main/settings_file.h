// Reading and writing settings.toml in the configuration folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/app_settings.h"

namespace orbilane {

std::filesystem::path settings_path();

// Never fails: a missing or unusable file gives the defaults, which are then
// saved over it.
AppSettings load_settings();

// Returns an error text on failure. The file is replaced atomically, so an
// interrupted save leaves the previous settings intact.
std::optional<std::string> save_settings(const AppSettings& settings);

// The parts of the above, for tests and for callers that already hold a text.
std::optional<AppSettings> parse_settings(std::string_view toml_text);
std::optional<std::string> serialize_settings(const AppSettings& settings, std::string& out);

}  // namespace orbilane
