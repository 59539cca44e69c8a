#include "platform/termination_signals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace orbilane {
namespace {

// How long a stopped mode has to finish what it is doing. A write into a
// pipe whose reader stopped reading (a frozen status bar) never returns, and
// the stop request cannot reach it; the signal still has to end the process.
constexpr std::chrono::seconds STOP_GRACE{2};

std::stop_source& stop_source() {
  static std::stop_source source;
  return source;
}

void stop_on_signals() {
  ::signal(SIGPIPE, SIG_IGN);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  // Blocked here, they stay pending until the waiting thread takes them: no
  // handler runs in the middle of the mode's own work.
  ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([signals] {
    int taken = 0;
    while (::sigwait(&signals, &taken) != 0) {
    }
    stop_source().request_stop();
    // A mode that ends in time takes the whole process with it, this
    // thread included; one stuck in a write is ended here, as the stop it
    // asked for (nothing is flushed: that could block on the same output).
    std::this_thread::sleep_for(STOP_GRACE);
    ::_exit(0);
  }).detach();
}

// Asking for no events, poll() reports only a hang-up or an error of the
// descriptor: it sleeps without cost beside a terminal or a file, and wakes
// the moment a pipe's reader closes its end.
void stop_on_closed_output() {
  std::thread([] {
    pollfd output{STDOUT_FILENO, 0, 0};
    for (;;) {
      if (::poll(&output, 1, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if ((output.revents & POLLNVAL) != 0) return;  // no output to watch
      if ((output.revents & (POLLHUP | POLLERR)) != 0) break;
    }
    stop_source().request_stop();
  }).detach();
}

}  // namespace

std::stop_token stop_on_termination_or_closed_output() {
  static const bool started = [] {
    stop_on_signals();
    stop_on_closed_output();
    return true;
  }();
  (void)started;
  return stop_source().get_token();
}

}  // namespace orbilane
