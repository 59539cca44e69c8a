// Ending a long-running command-line mode cleanly: the termination signals,
// and the reader of its output going away, become a stop request that its
// waits observe, instead of killing the process in the middle of a write.
#pragma once

#include <stop_token>

#include "platform/workers.h"

namespace orbilane {

// From its making until it goes, SIGINT, SIGTERM and SIGHUP request the
// stop of stop_token() (and end the process with status 0 when the watch
// has not gone two seconds later: a write blocked on a reader that stopped
// reading never sees a stop), and so does standard output reporting a
// hang-up or error (a pipe whose reader has closed it), without waiting for
// the next write to fail. SIGPIPE is ignored, so that such a write fails
// (EPIPE) rather than ending the process. Make it on the main thread before
// any other thread starts: the signals are blocked in the calling thread,
// and threads started later inherit that. Its watchers stop and are joined
// when it goes.
class TerminationWatch {
 public:
  TerminationWatch();
  TerminationWatch(const TerminationWatch&) = delete;
  TerminationWatch& operator=(const TerminationWatch&) = delete;

  std::stop_token stop_token() const { return stop_.get_token(); }

 private:
  std::stop_source stop_;
  // Last, so the watchers stop before the source they request goes.
  Workers workers_;
};

}  // namespace orbilane
