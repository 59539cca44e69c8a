/*
 * Runs work on named threads, keeps those threads in a list and joins them at shutdown. The list
 * and the stopping_ flag are guarded by mutex_. A worker sets its shared finished flag once its
 * work returns, and the next start joins and drops such workers, so the list does not grow with
 * every short job.
 */
#include "platform/workers.h"

#include <atomic>
#include <system_error>
#include <utility>

namespace orbilane {
namespace {

thread_local std::stop_token t_worker_stop;

}  // namespace

std::stop_token this_worker_stop_token() {
  return t_worker_stop;
}

Workers::~Workers() {
  stop_all();
}

Result<void> Workers::start(std::string_view name, Work work) {
  std::lock_guard lock(mutex_);
  if (stopping_) return Failure{"the program is ending"};
  forget_finished();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  try {
    std::jthread thread(
        [name = std::string(name), work = std::move(work), finished](std::stop_token stop) {
          name_this_thread(name);
          t_worker_stop = stop;
          work(stop);
          finished->store(true);
        });
    workers_.push_back({std::move(thread), std::move(finished)});
  } catch (const std::system_error& error) {
    return Failure{error.code().message()};
  }
  return {};
}

ThreadStarter Workers::starter(std::string name) {
  return [this, name = std::move(name)](std::function<void()> work) {
    return start(name, [work = std::move(work)](std::stop_token) { work(); });
  };
}

void Workers::stop_all() {
  std::vector<Worker> stopping;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Taking the list out lets the joins run without the lock; a worker that calls start meanwhile
    // gets a failure instead of blocking forever.
    stopping.swap(workers_);
  }
  // All are asked first, so that they end side by side rather than one
  // after another.
  for (Worker& worker : stopping) worker.thread.request_stop();
  for (Worker& worker : stopping) worker.thread.join();
}

// The caller must hold mutex_.
void Workers::forget_finished() {
  std::erase_if(workers_, [](Worker& worker) {
    if (!worker.finished->load()) return false;
    worker.thread.join();
    return true;
  });
}

}  // namespace orbilane
