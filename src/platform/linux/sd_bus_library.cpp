#include "platform/linux/sd_bus_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace orbilane::sd {
namespace {

bool look_up(void* handle, const char* name, auto& function) {
  function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
  return function != nullptr;
}

const Library* load() {
  // Kept open for the life of the process: the bus thread may outlive any
  // one owner of the table.
  void* handle = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  static Library functions;
  bool complete = true;
#define ORBILANE_SD_BUS_LOOK_UP(name) complete = look_up(handle, #name, functions.name) && complete;
  ORBILANE_SD_BUS_FUNCTIONS(ORBILANE_SD_BUS_LOOK_UP)
#undef ORBILANE_SD_BUS_LOOK_UP
  return complete ? &functions : nullptr;
}

}  // namespace

const Library* library() {
  static const Library* const loaded = load();
  return loaded;
}

}  // namespace orbilane::sd
