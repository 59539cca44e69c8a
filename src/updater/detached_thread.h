// Worker threads that nobody joins.
#pragma once

#include <functional>

#include "core/result.h"

namespace orbilane {

// Runs `work` on a new thread, or says why the thread could not be created.
// Tests pass one that runs the work at once, or not at all.
using ThreadStarter = std::function<Result<void>(std::function<void()> work)>;

// Runs `work` on a new detached thread.
Result<void> start_detached_thread(std::function<void()> work);

}  // namespace orbilane
