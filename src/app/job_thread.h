// One worker thread for the window's slow outside calls (the clipboard
// program), so that a program that hangs never holds up a frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace orbilane {

class JobThread {
 public:
  using Job = std::function<void()>;

  // When no thread can be started, jobs run on the caller's thread.
  JobThread();
  // Finishes the job that runs, drops those still waiting, ends the thread.
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

  // Queues `job` and returns at once; jobs run one at a time, in order.
  void run(Job job);

 private:
  void serve();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace orbilane
