#include "platform/termination_signals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

#include "platform/linux/stop_wake.h"

namespace orbilane {
namespace {

// How long a stopped mode has to finish what it is doing. A write into a
// pipe whose reader stopped reading (a frozen status bar) never returns, and
// the stop request cannot reach it; the signal still has to end the process.
constexpr std::chrono::seconds STOP_GRACE{2};

// Sleeps until `fd` reports one of `events` (or a hang-up or an error,
// which poll() reports unasked) and returns what it reported; 0 once the
// worker is stopped or the wait failed.
short wait_for(int fd, short events, const std::stop_token& stop) {
  const StopWake stopped(stop);
  std::array<pollfd, 2> watched{pollfd{fd, events, 0}, pollfd{stopped.fd(), POLLIN, 0}};
  for (;;) {
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return 0;
    }
    if (stop.stop_requested()) return 0;
    if (watched[0].revents != 0) return watched[0].revents;
  }
}

// Blocked here, the signals stay pending until the watcher takes them: no
// handler runs in the middle of the mode's own work.
void stop_on_signals(Workers& workers, std::stop_source source) {
  ::signal(SIGPIPE, SIG_IGN);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  const int fd = ::signalfd(-1, &signals, SFD_CLOEXEC);
  if (fd < 0) return;
  const auto watching = workers.start("stop-on-signal", [fd, source](std::stop_token stop) mutable {
    const bool taken = (wait_for(fd, POLLIN, stop) & POLLIN) != 0;
    ::close(fd);
    if (!taken) return;
    source.request_stop();
    // A mode that ends in time stops this watcher; one stuck in a write is
    // ended here, as the stop it asked for (nothing is flushed: that could
    // block on the same output).
    const StopWake stopped(stop);
    pollfd woken{stopped.fd(), POLLIN, 0};
    const auto grace = std::chrono::duration_cast<std::chrono::milliseconds>(STOP_GRACE);
    if (::poll(&woken, 1, static_cast<int>(grace.count())) == 0) ::_exit(0);
  });
  if (!watching) {
    // Nobody would take them: the signals end the process as they would
    // have without us, rather than stay blocked for good.
    ::close(fd);
    ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  }
}

// Asking for no events, poll() reports only a hang-up or an error of the
// descriptor: it sleeps without cost beside a terminal or a file, and wakes
// the moment a pipe's reader closes its end.
void stop_on_closed_output(Workers& workers, std::stop_source source) {
  // Without the watcher a closed output is still found at the next write,
  // which fails with EPIPE and ends the mode.
  ignore_failure(workers.start("stop-on-close", [source](std::stop_token stop) mutable {
    const short seen = wait_for(STDOUT_FILENO, 0, stop);
    if ((seen & POLLNVAL) != 0) return;  // no output to watch
    if ((seen & (POLLHUP | POLLERR)) != 0) source.request_stop();
  }));
}

}  // namespace

TerminationWatch::TerminationWatch() {
  stop_on_signals(workers_, stop_);
  stop_on_closed_output(workers_, stop_);
}

}  // namespace orbilane
