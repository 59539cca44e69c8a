/*
 * Sends desktop notifications to the session's notification server without waiting for the answer.
 * send() writes a Notify call and hands sd-bus the address of a Pending entry; on_reply() finds
 * its sender and tag through it, stores the id the server gave and removes the entry. That id goes
 * out with the next notification of the same tag, which then replaces the earlier one. Failures in
 * sending and error replies both end in problem().
 */
#include "platform/linux/notification_sender.h"

#include <string>

#include "platform/log.h"

namespace orbilane::sni {
namespace {

constexpr const char* SERVER_NAME = "org.freedesktop.Notifications";
constexpr const char* SERVER_PATH = "/org/freedesktop/Notifications";
constexpr const char* APP_NAME = "Orbilane";
// The program's icon in the icon theme, for servers that show no image data.
constexpr const char* APP_ICON = "orbilane";
constexpr std::int32_t SERVER_DEFAULT_EXPIRY = -1;

// "image-data": (width, height, row stride, alpha, bits per sample,
// channels, pixels).
int append_image(const sd::Library& sd, sd_bus_message* m, const DesktopNotification& n) {
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'e', "sv"));
  ORBILANE_SD_TRY(sd.sd_bus_message_append(m, "s", "image-data"));
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'v', "(iiibiiay)"));
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'r', "iiibiiay"));
  const auto width = static_cast<std::int32_t>(n.image_width);
  // RGBA at 8 bits per sample takes 4 bytes a pixel with no padding between rows, so a width of 64
  // gives a stride of 256.
  ORBILANE_SD_TRY(sd.sd_bus_message_append(
      m, "iiibii", width, static_cast<std::int32_t>(n.image_height), width * 4, 1, 8, 4));
  ORBILANE_SD_TRY(sd.sd_bus_message_append_array(m, 'y', n.image_rgba.data(), n.image_rgba.size()));
  ORBILANE_SD_TRY(sd.sd_bus_message_close_container(m));
  ORBILANE_SD_TRY(sd.sd_bus_message_close_container(m));
  return sd.sd_bus_message_close_container(m);
}

// The body may carry markup for servers that show it, so a place named
// "Bed & Breakfast" is written as text, not as a broken entity.
std::string markup_escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

int append_notify_arguments(const sd::Library& sd, sd_bus_message* m, std::uint32_t replaces,
                            const DesktopNotification& n) {
  const std::string body = markup_escaped(n.body);
  ORBILANE_SD_TRY(sd.sd_bus_message_append(m, "susss", APP_NAME, replaces, APP_ICON,
                                           n.summary.c_str(), body.c_str()));
  ORBILANE_SD_TRY(sd.sd_bus_message_append(m, "as", 0));
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'a', "{sv}"));
  // An image whose dimensions and byte count disagree is left out and the rest is still sent; 64
  // by 64 needs exactly 16384 bytes. Starting from size_t keeps the product out of a narrower
  // type.
  const bool has_image =
      n.image_width > 0 && n.image_rgba.size() == std::size_t{n.image_width} * n.image_height * 4;
  if (has_image) ORBILANE_SD_TRY(append_image(sd, m, n));
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'e', "sv"));
  ORBILANE_SD_TRY(sd.sd_bus_message_append(m, "sv", "desktop-entry", "s", "orbilane"));
  ORBILANE_SD_TRY(sd.sd_bus_message_close_container(m));
  ORBILANE_SD_TRY(sd.sd_bus_message_close_container(m));
  return sd.sd_bus_message_append(m, "i", SERVER_DEFAULT_EXPIRY);
}

}  // namespace

void NotificationSender::problem(const std::string& text) {
  // The same text is logged once until another problem or a successful reply comes between.
  if (text == reported_) return;
  reported_ = text;
  log_warn(PROGRAM_LOG_TARGET, "A desktop notification was not shown: " + text);
}

void NotificationSender::send(sd_bus* bus, const DesktopNotification& notification) {
  if (!bus) {
    problem("no session bus");
    return;
  }
  sd_bus_message* raw = nullptr;
  if (sd_.sd_bus_message_new_method_call(bus, &raw, SERVER_NAME, SERVER_PATH, SERVER_NAME,
                                         "Notify") < 0) {
    problem("the call could not be made");
    return;
  }
  const sd::OwnedMessage message(raw, sd::MessageUnref{&sd_});
  const auto known = ids_.find(notification.tag);
  // In the notification specification 0 asks for a new notification rather than a replacement.
  const std::uint32_t replaces = known == ids_.end() ? 0 : known->second;
  if (append_notify_arguments(sd_, raw, replaces, notification) < 0) {
    problem("the call could not be written");
    return;
  }
  // Servers are often started by the bus on the first call (auto-start
  // stays on); the reply comes whenever it comes.
  Pending& pending = pending_.emplace_back(Pending{this, notification.tag});
  // The entry must keep its address until the reply arrives. If the call fails no reply will come,
  // and the entry just added is the last one, so pop_back() removes the right one.
  if (sd_.sd_bus_call_async(bus, nullptr, raw, on_reply, &pending, 0) < 0) {
    pending_.pop_back();
    problem("the call could not be sent");
  }
}

int NotificationSender::on_reply(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* pending = static_cast<Pending*>(userdata);
  NotificationSender& sender = *pending->sender;
  std::uint32_t id = 0;
  if (sender.sd_.sd_bus_message_is_method_error(m, nullptr)) {
    // An error's text says why ("The name org.freedesktop.Notifications was
    // not provided by any .service files" without a server).
    const char* text = nullptr;
    if (sender.sd_.sd_bus_message_read(m, "s", &text) < 0) text = nullptr;
    sender.problem(std::string("the notification server answered with an error") +
                   (text ? std::string(": ") + text : std::string()));
  } else if (sender.sd_.sd_bus_message_read(m, "u", &id) >= 0) {
    sender.ids_[pending->tag] = id;
    sender.reported_.clear();
  }
  // Must come last, as it destroys the entry that `pending` points to. Entries are compared by
  // address, since two calls may carry the same tag.
  sender.pending_.remove_if([pending](const Pending& p) { return &p == pending; });
  return 0;
}

// Outstanding calls hold addresses into pending_, so this may run only once the old bus can
// deliver no more replies. With ids_ empty, the next send of a tag starts a new notification.
void NotificationSender::forget() {
  pending_.clear();
  ids_.clear();
}

}  // namespace orbilane::sni
