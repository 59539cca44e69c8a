#include <pthread.h>

#include <string>

#include "platform/workers.h"

namespace orbilane {

void name_this_thread(std::string_view name) {
  // The kernel keeps 15 bytes and the terminating zero; a longer name would
  // be refused whole.
  const std::string kept(name.substr(0, 15));
  pthread_setname_np(pthread_self(), kept.c_str());
}

}  // namespace orbilane
