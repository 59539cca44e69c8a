// A stand-in for a desktop panel on a private session bus: the bus daemon
// itself, and a connection that plays the StatusNotifierWatcher and makes
// the calls a panel makes on the item and its menu.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orbilane::testing {

// dbus-daemon on a socket of its own, stopped at the end.
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  const std::string& address() const { return address_; }
  // Points the process's session bus at this one.
  void use_as_session_bus() const;
  // Stops the daemon, which drops every connection, and starts a new one on
  // the same address.
  void restart();

 private:
  void start();
  void stop();

  std::string dir_;
  std::string address_;
  int pid_ = -1;
};

// A listening socket that accepts nobody and answers nothing.
class SilentSocket {
 public:
  SilentSocket();
  ~SilentSocket();
  std::string address() const { return "unix:path=" + path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

struct MenuNode {
  std::int32_t id = 0;
  std::string label;
  std::string type;
  bool enabled = true;
  std::string toggle_type;
  std::optional<std::int32_t> toggle_state;
  std::vector<MenuNode> children;
};

struct Pixmap {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> bytes;
};

class PanelHost {
 public:
  explicit PanelHost(const std::string& address);
  ~PanelHost();
  PanelHost(const PanelHost&) = delete;
  PanelHost& operator=(const PanelHost&) = delete;

  // Takes the watcher's name and serves RegisterStatusNotifierItem.
  void become_watcher();
  // The two steps apart, in the order a hasty watcher takes them: the name
  // first, then the object, announced by a host's registration.
  void take_watcher_name();
  void serve_watcher_and_announce_host();
  // RegisterStatusNotifierItem calls that arrived, served or not.
  int registration_attempts = 0;
  // Refuses a registration by object path, as a watcher that takes only bus
  // names does.
  bool refuse_paths = false;
  // The connection behind each entry of `registered`.
  std::vector<std::string> registered_senders;
  // Tells everyone the watcher let `service` go.
  void announce_unregistered(const std::string& service);
  // Handles bus traffic until `done` holds; false if it never does.
  bool wait_for(const std::function<bool()>& done);

  // What items registered, and the item and menu signals seen.
  std::vector<std::string> registered;
  std::vector<std::string> signals;
  std::vector<std::uint32_t> layout_revisions;

  bool name_has_owner(const std::string& name);
  std::string text_property(const std::string& item, const char* name);
  bool bool_property(const std::string& item, const char* name);
  std::string path_property(const std::string& item, const char* name);
  std::vector<Pixmap> icon_pixmaps(const std::string& item);
  // (icon name, pixmap count, title, text) of ToolTip.
  std::tuple<std::string, std::size_t, std::string, std::string> tooltip(const std::string& item);
  // Calls a method of the item taking (ii); false on an error reply.
  bool call_item(const std::string& item, const char* method);
  // GetLayout(parent, depth, []): the revision and the tree; revision 0 on
  // an error reply.
  std::pair<std::uint32_t, MenuNode> layout(const std::string& item, std::int32_t parent,
                                            std::int32_t depth);
  bool menu_event(const std::string& item, std::int32_t id, const char* kind);
  // EventGroup with the given ids clicked: the ids the menu did not know.
  std::vector<std::int32_t> menu_event_group(const std::string& item,
                                             const std::vector<std::int32_t>& ids);
  // AboutToShow(id); false on an error reply.
  bool menu_about_to_show(const std::string& item, std::int32_t id);
  // GetGroupProperties with `copies` times the id `id`: the ids of the
  // answer, or nothing on an error reply.
  std::optional<std::vector<std::int32_t>> group_properties_ids(const std::string& item,
                                                                std::int32_t id,
                                                                std::size_t copies);
  // GetProperty(id, name) as a string, or nothing on an error reply.
  std::optional<std::string> menu_text_property(const std::string& item, std::int32_t id,
                                                const char* name);

 private:
  sd_bus* bus_ = nullptr;
};

}  // namespace orbilane::testing
