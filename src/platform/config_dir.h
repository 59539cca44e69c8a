// Where Orbilane keeps its settings, log, lock and sounds.
#pragma once

#include <filesystem>

namespace orbilane {

// $XDG_CONFIG_HOME/orbilane when that variable is set, absolute and UTF-8;
// otherwise $HOME/.config/orbilane when HOME is set and UTF-8; otherwise
// .config/orbilane under the home directory of the user database; otherwise
// ".". The directory is not created here.
std::filesystem::path config_dir();

}  // namespace orbilane
