// Desktop notifications as org.freedesktop.Notifications calls on a bus the
// caller owns. Lives on the bus thread only, like the connection; calls are
// asynchronous, so a slow or missing server never holds the thread up.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "platform/linux/sd_bus_library.h"
#include "platform/notifier.h"

namespace orbilane::sni {

class NotificationSender {
 public:
  explicit NotificationSender(const sd::Library& sd) : sd_(sd) {}
  NotificationSender(const NotificationSender&) = delete;
  NotificationSender& operator=(const NotificationSender&) = delete;

  // Sends on `bus`, or, without one, only logs that it cannot.
  void send(sd_bus* bus, const DesktopNotification& notification);
  // The connection is gone: its calls will never be answered, and the ids the
  // server gave belong to it.
  void forget();

 private:
  struct Pending {
    NotificationSender* sender;
    std::string tag;
  };
  static int on_reply(sd_bus_message* m, void* userdata, sd_bus_error*);
  // Logged once, until a notification gets through again.
  void problem(const std::string& text);

  const sd::Library& sd_;
  // The server's id of the last notification of each tag, for replaces_id.
  std::map<std::string, std::uint32_t> ids_;
  std::list<Pending> pending_;
  std::string reported_;
};

}  // namespace orbilane::sni
