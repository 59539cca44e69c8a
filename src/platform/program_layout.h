// The two programs of one installation: the program people run (the
// launcher), which hands the application mode to the window program. Only
// the window program links the window system's libraries, so the print modes
// start without loading them.
#pragma once

#include <filesystem>
#include <vector>

namespace orbilane {

// Where the window program may be, given the launcher's file, in the order
// tried: the installed layout, then the build tree's.
std::vector<std::filesystem::path> window_program_candidates(const std::filesystem::path& launcher);

// The program people run, given the running program's file: the launcher
// that `running` was handed over from, when `running` is a window program
// with its launcher in place; otherwise `running` itself. This is the program
// an autostart entry names.
std::filesystem::path program_people_run(const std::filesystem::path& running);

// Where the city atlas may be, given the running program's file (the
// launcher or the window program), in the order tried: the installed
// layout, then the build tree's.
std::vector<std::filesystem::path> atlas_file_candidates(const std::filesystem::path& running);

}  // namespace orbilane
