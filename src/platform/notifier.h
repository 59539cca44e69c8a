// The desktop's notifications: a short summary and a body with an image,
// shown by whatever notification server the session runs. Sending returns at
// once; a desktop without a server only loses the notification (the
// implementation logs why, once).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orbilane {

class StatusItem;

struct DesktopNotification {
  // What the notification is about: a later one with the same tag takes the
  // place of the one shown before it instead of piling up beside it.
  std::string tag;
  std::string summary;
  std::string body;
  // RGBA, 8 bits per channel, straight alpha, rows top to bottom; no image
  // when empty.
  std::uint32_t image_width = 0;
  std::uint32_t image_height = 0;
  std::vector<std::uint8_t> image_rgba;

  bool operator==(const DesktopNotification&) const = default;
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void notify(DesktopNotification notification) = 0;
};

// The notifications travel on the status item's own session bus connection;
// nothing when the item has none (no item at all, or one that is not on a
// bus). Owned by the item.
Notifier* notifier_of(StatusItem* item);

}  // namespace orbilane
