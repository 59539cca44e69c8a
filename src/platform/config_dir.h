// Where Orbilane keeps its settings, log, lock and sounds.
#pragma once

#include <filesystem>
#include <system_error>

namespace orbilane {

// $XDG_CONFIG_HOME/orbilane when that variable is set, absolute and UTF-8;
// otherwise $HOME/.config/orbilane when HOME is set and UTF-8; otherwise
// .config/orbilane under the home directory of the user database; otherwise
// ".". The directory is not created here.
std::filesystem::path config_dir();

// Creates `dir` (the configuration folder) when it is missing, readable by
// its user alone: it holds the coordinates and the lock. Missing parents
// get the usual modes. An existing folder is left as it is.
std::error_code create_config_dir(const std::filesystem::path& dir);

}  // namespace orbilane
