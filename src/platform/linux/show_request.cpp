#include "platform/show_request.h"

#include <pthread.h>
#include <signal.h>

#include <system_error>
#include <thread>

namespace orbilane {
namespace {

constexpr int SHOW_SIGNAL = SIGUSR1;

sigset_t show_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SHOW_SIGNAL);
  return set;
}

}  // namespace

void hold_show_requests() {
  const sigset_t set = show_signal_set();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void listen_for_show_requests(std::function<void()> on_request) {
  try {
    std::thread([on_request = std::move(on_request)] {
      const sigset_t set = show_signal_set();
      for (;;) {
        int taken = 0;
        if (::sigwait(&set, &taken) == 0) on_request();
      }
    }).detach();
  } catch (const std::system_error&) {
    // Without the thread the requests stay held: the window is still
    // reachable through the panel and the desktop's window list.
  }
}

bool request_show(pid_t pid) {
  return ::kill(pid, SHOW_SIGNAL) == 0;
}

}  // namespace orbilane
