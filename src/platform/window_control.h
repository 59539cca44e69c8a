// Showing and hiding the details window at the window-system level.
#pragma once

namespace orbilane {

class WindowControl {
 public:
  virtual ~WindowControl() = default;
  // Makes the window visible, un-minimises it and gives it focus, at the
  // place it had when it was hidden.
  virtual void raise() = 0;
  // Takes the window off the screen; the program keeps running.
  virtual void lower() = 0;
  // Minimises the window: the way out of sight that the user can undo from
  // the desktop's window list when there is no status item to bring it back.
  virtual void minimise() = 0;
  // Whether the user can see the window now (mapped and not minimised).
  virtual bool shown() const = 0;
};

}  // namespace orbilane
