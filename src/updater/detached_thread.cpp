/*
 * Hands work to a detached std::thread, turning a std::system_error from its creation into a
 * Failure.
 */
#include "updater/detached_thread.h"

#include <system_error>
#include <thread>

namespace orbilane {

Result<void> start_detached_thread(std::function<void()> work) {
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error& error) {
    return Failure{error.code().message()};
  }
  return {};
}

}  // namespace orbilane
