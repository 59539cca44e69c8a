// Ending a long-running command-line mode cleanly: the termination signals,
// and the reader of its output going away, become a stop request that its
// waits observe, instead of killing the process in the middle of a write.
#pragma once

#include <stop_token>

namespace orbilane {

// From now on SIGINT, SIGTERM and SIGHUP request the returned token's stop
// (and end the process with status 0 when it has not ended two seconds
// later: a write blocked on a reader that stopped reading never sees a stop),
// and so does standard output reporting a hang-up or error (a pipe whose
// reader has closed it), without waiting for the next write to fail. SIGPIPE
// is ignored, so that such a write fails (EPIPE) rather than ending the
// process. Call it on the main thread before any other thread starts: the
// signals are blocked in the calling thread, and threads started later
// inherit that.
std::stop_token stop_on_termination_or_closed_output();

}  // namespace orbilane
