#include <GLFW/glfw3.h>

#include <memory>
#include <mutex>

#include "platform/glfw_window.h"

namespace orbilane {
namespace {

// GLFW's post writes one byte to a pipe the event wait watches, and may be
// called from any thread, but not while glfwTerminate runs: the lock keeps a
// post from straddling close().
class GlfwLoopWaker final : public LoopWaker {
 public:
  void wake() override {
    std::lock_guard lock(mutex_);
    if (open_) glfwPostEmptyEvent();
  }
  void close() override {
    std::lock_guard lock(mutex_);
    open_ = false;
  }

 private:
  std::mutex mutex_;
  bool open_ = true;
};

}  // namespace

std::unique_ptr<LoopWaker> glfw_loop_waker() {
  return std::make_unique<GlfwLoopWaker>();
}

}  // namespace orbilane
