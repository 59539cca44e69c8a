/*
 * Passes jobs from callers to one thread through a queue guarded by `mutex_`, with `wake_`
 * signalling each new job and the stop.
 */
#include "app/job_thread.h"

#include <system_error>
#include <utility>

#include "platform/workers.h"

namespace orbilane {

JobThread::JobThread() {
  try {
    thread_ = std::thread([this] { serve(); });
  } catch (const std::system_error&) {
  }
}

JobThread::~JobThread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_one();
  thread_.join();
}

void JobThread::run(Job job) {
  if (!thread_.joinable()) {
    job();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void JobThread::serve() {
  name_this_thread("jobs");
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
    // Tested before the queue is read, so a stop wins over waiting jobs.
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, so run() can queue more without waiting for it.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace orbilane
