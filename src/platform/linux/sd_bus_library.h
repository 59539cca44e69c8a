// The sd-bus functions of libsystemd, looked up when the status item is
// first made rather than linked: the command-line modes then never load
// libsystemd and the half-dozen libraries it brings along.
#pragma once

#include <systemd/sd-bus.h>

#include <memory>

namespace orbilane::sd {

#define ORBILANE_SD_BUS_FUNCTIONS(X)  \
  X(sd_bus_open_user)                 \
  X(sd_bus_close_unref)               \
  X(sd_bus_flush_close_unref)         \
  X(sd_bus_process)                   \
  X(sd_bus_get_fd)                    \
  X(sd_bus_get_events)                \
  X(sd_bus_get_timeout)               \
  X(sd_bus_get_unique_name)           \
  X(sd_bus_add_object_vtable)         \
  X(sd_bus_request_name_async)        \
  X(sd_bus_add_match_async)           \
  X(sd_bus_call_async)                \
  X(sd_bus_send)                      \
  X(sd_bus_emit_signal)               \
  X(sd_bus_emit_properties_changed)   \
  X(sd_bus_error_set)                 \
  X(sd_bus_reply_method_return)       \
  X(sd_bus_message_new_method_call)   \
  X(sd_bus_message_new_method_return) \
  X(sd_bus_message_new_signal)        \
  X(sd_bus_message_set_auto_start)    \
  X(sd_bus_message_is_method_error)   \
  X(sd_bus_message_unref)             \
  X(sd_bus_message_append)            \
  X(sd_bus_message_append_basic)      \
  X(sd_bus_message_append_array)      \
  X(sd_bus_message_open_container)    \
  X(sd_bus_message_close_container)   \
  X(sd_bus_message_read)              \
  X(sd_bus_message_read_basic)        \
  X(sd_bus_message_enter_container)   \
  X(sd_bus_message_exit_container)    \
  X(sd_bus_message_skip)

struct Library {
#define ORBILANE_SD_BUS_MEMBER(name) decltype(&::name) name = nullptr;
  ORBILANE_SD_BUS_FUNCTIONS(ORBILANE_SD_BUS_MEMBER)
#undef ORBILANE_SD_BUS_MEMBER
};

// The functions, or nothing when libsystemd (or one of them) is missing.
// Looked up once; safe to call from any thread.
const Library* library();

inline constexpr unsigned VTABLE_FORMAT = 242;

// A message released when it goes out of scope.
struct MessageUnref {
  const Library* sd;
  void operator()(sd_bus_message* m) const { sd->sd_bus_message_unref(m); }
};
using OwnedMessage = std::unique_ptr<sd_bus_message, MessageUnref>;

}  // namespace orbilane::sd

// SD_BUS_VTABLE_START points at a variable inside libsystemd, which a
// program that opens the library at run time cannot name. The library only
// checks that the pointer is set (it marks the vtable layout that carries
// argument names), so this start entry points at a constant of our own.
#define ORBILANE_SD_BUS_VTABLE_START                                       \
  {                                                                        \
    .type = _SD_BUS_VTABLE_START, .flags = 0, .x = {                       \
      .start = {.element_size = sizeof(sd_bus_vtable),                     \
                .features = _SD_BUS_VTABLE_PARAM_NAMES,                    \
                .vtable_format_reference = &::orbilane::sd::VTABLE_FORMAT} \
    }                                                                      \
  }

// Returns a negative sd-bus result from the enclosing function: every step
// of writing or reading a message can fail, and each failure ends the step.
#define ORBILANE_SD_TRY(expression)                        \
  do {                                                     \
    const int orbilane_sd_result = (expression);           \
    if (orbilane_sd_result < 0) return orbilane_sd_result; \
  } while (0)
