// The one owner of the window program's worker threads: the update checker
// and each check, each installation, each chime, the heartbeat and the
// listener for show requests. Each is a named thread with a stop token; the
// owner asks all of them to stop and joins them, in the order they started,
// before the window system shuts down (a wake-up of the window's loop that
// races the window system's shutdown is unsafe).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/result.h"

namespace orbilane {

// Names the calling thread as tools (top -H, gdb, /proc/PID/task) show it:
// the first 15 bytes of `name`.
void name_this_thread(std::string_view name);

// Runs `work` on a new thread; nothing on success, or why the thread could
// not be created. Tests pass one that runs the work at once, or not at all.
using ThreadStarter = std::function<Result<void>(std::function<void()> work)>;

// The stop token of the worker the calling thread runs, so that what it
// waits for (a program it started) can end early when the owner stops it;
// a token that never stops on any other thread.
std::stop_token this_worker_stop_token();

class Workers {
 public:
  using Work = std::function<void(std::stop_token stop)>;

  Workers() = default;
  // Stops and joins every worker.
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // Runs `work` on a new thread named `name`. Nothing on success, or why it
  // could not start (the system refused a thread, or stop_all has begun).
  Result<void> start(std::string_view name, Work work);

  // A starter of one-off workers named `name`, for the code that takes a
  // ThreadStarter; the owner must outlive it.
  ThreadStarter starter(std::string name);

  // Asks every worker to stop, then waits for each in the order they
  // started. Later starts fail. Safe to call more than once.
  void stop_all();

 private:
  struct Worker {
    std::jthread thread;
    std::shared_ptr<const std::atomic<bool>> finished;
  };
  // Joins the workers that have finished their work (the join then only
  // waits for the thread's exit).
  void forget_finished();

  std::mutex mutex_;
  std::vector<Worker> workers_;
  bool stopping_ = false;
};

}  // namespace orbilane
