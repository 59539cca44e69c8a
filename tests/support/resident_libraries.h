// Keeps the shared libraries loaded so far in memory until the process
// ends. The OpenGL drivers (Mesa's, under EGL and GLX) keep a few small
// allocations for their whole life and are unloaded at exit, after which the
// leak checker sees those allocations unreferenced and reports them, from
// frames it can no longer name (so no suppression can match them). Kept
// loaded, the drivers' own data still points at them and nothing is reported.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace orbilane::testing {

inline void keep_loaded_libraries_resident() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* found) {
        if (info->dlpi_name && *info->dlpi_name) {
          static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
        }
        return 0;
      },
      &names);
  // Never closed: the reference and RTLD_NODELETE keep each one mapped.
  for (const std::string& name : names)
    dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace orbilane::testing
