// Bringing a window to the front on X11 the way window managers expect: a
// _NET_ACTIVE_WINDOW request that carries a real time stamp of the X server.
// GLFW sends the request with a time stamp of 0, which mutter and muffin log
// as a buggy client at every raise (and may ignore under focus-stealing
// prevention).
#pragma once

#include <X11/Xlib.h>

namespace orbilane {

// The server's present time, read from the PropertyNotify event of an empty
// property change on a short-lived helper window of `display`. Only the
// events of that helper window are taken from the connection's queue.
Time x11_server_time(Display* display);

// Asks the window manager to activate `window` as the application's own
// request (source 1) with `time`. False, and nothing sent, when the window
// manager does not announce _NET_ACTIVE_WINDOW in _NET_SUPPORTED.
bool request_x11_activation(Display* display, Window window, Time time);

}  // namespace orbilane
