// Writes fatal internal errors to the log before the process dies.
#pragma once

namespace orbilane {

// Replaces the handlers for std::terminate (an uncaught exception on any
// thread) and for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT by ones that
// write one Error record "Caught panic in Orbilane: ..." to the log, print
// nothing, and then let the default action end the process.
void install_crash_hook();

// The log's descriptor, written directly from signal handlers (where the
// logger itself cannot be used). -1 (the default) means logging is off.
void set_crash_log_descriptor(int fd);

}  // namespace orbilane
