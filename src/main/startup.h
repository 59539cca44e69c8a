// The process entry: prepares the files, loads the settings, picks a mode.
#pragma once

namespace orbilane {

int run_process(int argc, char** argv);

}  // namespace orbilane
