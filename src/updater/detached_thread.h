// Worker threads that nobody joins.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orbilane {

// Runs `work` on a new thread; nothing on success, or why the thread could
// not be created. Tests pass one that runs the work at once, or not at all.
using ThreadStarter = std::function<std::optional<std::string>(std::function<void()> work)>;

// Runs `work` on a new detached thread.
std::optional<std::string> start_detached_thread(std::function<void()> work);

}  // namespace orbilane
