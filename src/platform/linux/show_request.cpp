#include "platform/show_request.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "platform/linux/stop_wake.h"

namespace orbilane {
namespace {

constexpr int SHOW_SIGNAL = SIGUSR1;

// Counts the requests that arrived; the listening thread reads it. A handler
// rather than a blocked signal, so that the programs we start (players, the
// clipboard program, the browser) inherit neither a handler nor a mask.
int g_requests_fd = -1;

void note_request(int) {
  const int saved = errno;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(g_requests_fd, &one, sizeof one);
  errno = saved;
}

}  // namespace

void hold_show_requests() {
  if (g_requests_fd >= 0) return;
  g_requests_fd = ::eventfd(0, EFD_CLOEXEC);
  if (g_requests_fd < 0) return;  // requests keep their default action
  struct sigaction action {};
  action.sa_handler = note_request;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SHOW_SIGNAL, &action, nullptr);
}

void listen_for_show_requests(Workers& workers, std::function<void()> on_request) {
  if (g_requests_fd < 0) return;
  // Without the thread the requests are only counted: the window is still
  // reachable through the panel and the desktop's window list.
  ignore_failure(
      workers.start("show-requests", [on_request = std::move(on_request)](std::stop_token stop) {
        const StopWake stopped(stop);
        std::array<pollfd, 2> watched{pollfd{g_requests_fd, POLLIN, 0},
                                      pollfd{stopped.fd(), POLLIN, 0}};
        while (!stop.stop_requested()) {
          if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) return;
          if (watched[0].revents == 0) continue;
          std::uint64_t count = 0;
          if (::read(g_requests_fd, &count, sizeof count) == sizeof count) {
            on_request();
          } else if (errno != EINTR) {
            return;
          }
        }
      }));
}

bool request_show(pid_t pid) {
  return ::kill(pid, SHOW_SIGNAL) == 0;
}

}  // namespace orbilane
