// Writes fatal internal errors to the log before the process dies.
#pragma once

namespace orbilane {

// Replaces the handlers for std::terminate (an uncaught exception on any
// thread) and for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT by ones that
// write one Error record "Caught panic in Orbilane: ..." to the log, print
// nothing, and then let the default action end the process.
void install_crash_hook();

}  // namespace orbilane
