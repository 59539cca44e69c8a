/*
 * Gets a time stamp from the X server through a property change on a helper window, and sends an
 * activation request carrying such a stamp to the root window. The two public functions share no
 * state; the caller hands the time from one to the other. The request goes out only if the window
 * manager lists the atom as supported, so a false result leaves the caller free to focus the
 * window another way.
 */
#include "platform/glfw/x11_activation.h"

#include <X11/Xatom.h>

namespace orbilane {
namespace {

bool window_manager_supports(Display* display, Atom wanted) {
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so at most 4096 atoms are searched. A missing property still
  // returns Success, with type None, and ends as false below.
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                         &type, &format, &count, &after, &data) != Success) {
    return false;
  }
  bool found = false;
  if (data != nullptr && type == XA_ATOM && format == 32) {
    // Xlib returns format 32 items as C longs, even where those have 64 bits, so they are read as
    // Atom.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

Time x11_server_time(Display* display) {
  // An unmapped input-only window that lives for this one question: nothing
  // of it is ever seen, and its events are ours alone. A raise is rare, so
  // making it each time costs nothing that matters.
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  const Window helper = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0,
                                      InputOnly, CopyFromParent, CWEventMask, &attributes);
  const Atom stamp = XInternAtom(display, "_ORBILANE_TIME_STAMP", False);
  // Appending nothing still raises a PropertyNotify. The mask must already be selected on the
  // helper, or the wait below would block.
  XChangeProperty(display, helper, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event{};
  XWindowEvent(display, helper, PropertyChangeMask, &event);
  XDestroyWindow(display, helper);
  return event.xproperty.time;
}

bool request_x11_activation(Display* display, Window window, Time time) {
  const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  if (!window_manager_supports(display, active)) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = active;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // an application's request
  event.xclient.data.l[1] = static_cast<long>(time);
  event.xclient.data.l[2] = None;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureNotifyMask | SubstructureRedirectMask, &event);
  // XSendEvent only queues the request; the flush sends it without waiting for a later Xlib call.
  XFlush(display);
  return true;
}

}  // namespace orbilane
