/*
 * Runs a throwaway dbus-daemon and plays the panel side of the StatusNotifier protocol against it,
 * so tests can drive a real item over a real bus. PrivateBus or SilentSocket supplies an address,
 * and PanelHost connects there and keeps what it hears in public fields. Calls to the item block
 * until answered, while signals and registrations are recorded only as wait_for pumps the
 * connection, so a test waits before it reads those fields. Replies are decoded strictly in wire
 * order, with read_text and read_node as the shared readers.
 */
#include "desktop/panel_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace orbilane::testing {
namespace {

constexpr const char* ITEM_PATH = "/StatusNotifierItem";
constexpr const char* ITEM_INTERFACE = "org.kde.StatusNotifierItem";
// The menu calls go straight to this path without reading the item's Menu property first, so the
// item must publish its menu here.
constexpr const char* MENU_PATH = "/MenuBar";
constexpr const char* MENU_INTERFACE = "com.canonical.dbusmenu";
constexpr const char* WATCHER = "org.kde.StatusNotifierWatcher";

// A bound on waiting for the other side, far beyond what a working bus
// needs: a failing test ends instead of hanging.
constexpr auto GIVE_UP = std::chrono::seconds(20);

// Freed on scope exit, which covers the early returns. Freeing an error that was never set does
// nothing.
struct ErrorHolder {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  ~ErrorHolder() { sd_bus_error_free(&error); }
};

// Owns one reference. A failed call leaves the pointer null, which unref accepts.
struct MessageHolder {
  sd_bus_message* m = nullptr;
  ~MessageHolder() { sd_bus_message_unref(m); }
};

// Runs from wait_for, through the vtable. A refused path is left out of `registered`, yet
// count_registrations has already counted it. The two lists grow together, so index i of one
// belongs to index i of the other.
int on_register(sd_bus_message* m, void* userdata, sd_bus_error*) {
  const char* service = nullptr;
  // A negative return makes sd-bus answer the caller with the matching error reply.
  if (sd_bus_message_read(m, "s", &service) < 0) return -EINVAL;
  auto& host = *static_cast<PanelHost*>(userdata);
  // An object path begins with a slash and a bus name cannot, so the first character tells them
  // apart.
  if (host.refuse_paths && service[0] == '/') {
    return sd_bus_reply_method_errorf(m, "org.freedesktop.DBus.Error.InvalidArgs",
                                      "not a bus name");
  }
  host.registered.emplace_back(service);
  host.registered_senders.emplace_back(sd_bus_message_get_sender(m));
  return sd_bus_reply_method_return(m, "");
}

// sd-bus keeps a pointer to this table instead of copying it, so it must outlive every connection
// that serves it.
const sd_bus_vtable WATCHER_VTABLE[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", on_register, 0),
    SD_BUS_VTABLE_END,
};

std::string read_text(sd_bus_message* m, char type);

// A filter sees a message before any object handler does, so a call is counted even while no
// watcher object is served. Returning 0 passes the message on; a positive value would swallow it
// and on_register would not run.
int count_registrations(sd_bus_message* m, void* userdata, sd_bus_error*) {
  if (sd_bus_message_is_method_call(m, WATCHER, "RegisterStatusNotifierItem") > 0) {
    ++static_cast<PanelHost*>(userdata)->registration_attempts;
  }
  return 0;
}

// "PropertiesChanged(A,B)" with the changed and then the invalidated names.
std::string properties_changed(sd_bus_message* m) {
  std::string names;
  // The body is sa{sv}as. The interface name comes first and is read only to move past it.
  read_text(m, 's');
  sd_bus_message_enter_container(m, 'a', "{sv}");
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    names += (names.empty() ? "" : ",") + read_text(m, 's');
    // A container can be left only once its contents are consumed, so the unused value is skipped.
    sd_bus_message_skip(m, "v");
    sd_bus_message_exit_container(m);
  }
  sd_bus_message_exit_container(m);
  sd_bus_message_enter_container(m, 'a', "s");
  // read_text gives an empty string at the end of the array, which ends the loop; property names
  // are not empty.
  for (std::string name; !(name = read_text(m, 's')).empty();) {
    names += (names.empty() ? "" : ",") + name;
  }
  return "PropertiesChanged(" + names + ")";
}

int on_signal(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto& host = *static_cast<PanelHost*>(userdata);
  const std::string member = sd_bus_message_get_member(m);
  host.signals.push_back(member == "PropertiesChanged" ? properties_changed(m) : member);
  if (member == "LayoutUpdated") {
    std::uint32_t revision = 0;
    std::int32_t parent = 0;
    if (sd_bus_message_read(m, "ui", &revision, &parent) >= 0) {
      host.layout_revisions.push_back(revision);
    }
  }
  return 0;
}

// Gives an empty string both at the end of a container and on a failed read. The text is copied
// because the pointer belongs to the message and dies with it.
std::string read_text(sd_bus_message* m, char type) {
  const char* text = nullptr;
  return sd_bus_message_read_basic(m, type, &text) > 0 ? text : "";
}

// (ia{sv}av), read into a node.
int read_node(sd_bus_message* m, MenuNode& node) {
  // Zero or less means no such struct at this position, and the node keeps its defaults.
  int r = sd_bus_message_enter_container(m, 'r', "ia{sv}av");
  if (r <= 0) return r;
  sd_bus_message_read(m, "i", &node.id);
  sd_bus_message_enter_container(m, 'a', "{sv}");
  // Properties may come in any order or be absent. An absent one leaves the default: enabled stays
  // true and toggle_state stays empty, which tells "no check mark" from state 0.
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const std::string name = read_text(m, 's');
    if (name == "label" || name == "type" || name == "toggle-type") {
      sd_bus_message_enter_container(m, 'v', "s");
      (name == "label"  ? node.label
       : name == "type" ? node.type
                        : node.toggle_type) = read_text(m, 's');
      sd_bus_message_exit_container(m);
    } else if (name == "enabled") {
      // sd-bus writes a D-Bus boolean as a whole int, so a bool here would be overrun.
      int flag = 1;
      sd_bus_message_read(m, "v", "b", &flag);
      node.enabled = flag != 0;
    } else if (name == "toggle-state") {
      std::int32_t state = 0;
      sd_bus_message_read(m, "v", "i", &state);
      node.toggle_state = state;
    } else {
      sd_bus_message_skip(m, "v");
    }
    sd_bus_message_exit_container(m);
  }
  sd_bus_message_exit_container(m);
  sd_bus_message_enter_container(m, 'a', "v");
  // Each child is a variant holding the same struct, so the function calls itself and the nesting
  // follows the reply. A reply cut to depth 0 has an empty array here and gives no children.
  while (sd_bus_message_enter_container(m, 'v', "(ia{sv}av)") > 0) {
    MenuNode child;
    read_node(m, child);
    node.children.push_back(std::move(child));
    sd_bus_message_exit_container(m);
  }
  sd_bus_message_exit_container(m);
  return sd_bus_message_exit_container(m);
}

}  // namespace

// A socket path of our own, so that a restarted daemon listens where the
// first one did.
PrivateBus::PrivateBus() {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/orbilane-bus-XXXXXX";
  if (!mkdtemp(dir)) {
    ADD_FAILURE() << "no folder for the bus";
    return;
  }
  dir_ = dir;
  start();
}

PrivateBus::~PrivateBus() {
  stop();
  // rmdir removes only an empty folder, so the socket file goes first, after the daemon has ended.
  unlink((dir_ + "/bus").c_str());
  rmdir(dir_.c_str());
}

void PrivateBus::start() {
  int out[2];
  // Both ends close on exec, but the copy that dup2 puts on standard output does not inherit the
  // flag. The daemon therefore holds just that one.
  if (pipe2(out, O_CLOEXEC) != 0) return;
  const std::string listen = "--address=unix:path=" + dir_ + "/bus";
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", listen.c_str(),
           "--print-address=1", static_cast<char*>(nullptr));
    // Reached only if exec failed. _exit skips the exit handlers and buffered output inherited
    // from the test process; the pipe then closes and the parent reads an empty address.
    _exit(127);
  }
  // While the parent held a write end, the read below would never see the end of the pipe if the
  // daemon died early.
  close(out[1]);
  // The address is one line; the daemon prints it once it listens.
  std::string address;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') address += c;
  close(out[0]);
  if (address.empty()) ADD_FAILURE() << "dbus-daemon gave no address";
  // Without the daemon's guid, which would tie a client to the first
  // daemon and make it refuse the restarted one.
  address_ = "unix:path=" + dir_ + "/bus";
}

void PrivateBus::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Waiting reaps the child and makes sure the old daemon is gone before restart reuses its
    // path. Setting pid_ to -1 then makes a second stop harmless.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

void PrivateBus::restart() {
  stop();
  unlink((dir_ + "/bus").c_str());
  start();
}

void PrivateBus::use_as_session_bus() const {
  // This changes the whole process and outlasts the object, so a caller sets it before creating
  // the item and restores the old value afterwards.
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

SilentSocket::SilentSocket() {
  char dir[] = "/tmp/orbilane-silent-XXXXXX";
  if (!mkdtemp(dir)) return;
  path_ = std::string(dir) + "/bus";
  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
  // Nothing ever calls accept: the kernel completes a client's connect from the backlog, so the
  // client gets through and then waits for a reply that does not come.
  if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd_, 16) != 0) {
    ADD_FAILURE() << "no listening socket";
  }
}

SilentSocket::~SilentSocket() {
  if (fd_ >= 0) close(fd_);
  unlink(path_.c_str());
  // Cuts the path at its last slash: /tmp/orbilane-silent-abc123/bus gives
  // /tmp/orbilane-silent-abc123.
  rmdir(path_.substr(0, path_.rfind('/')).c_str());
}

PanelHost::PanelHost(const std::string& address) {
  sd_bus_new(&bus_);
  sd_bus_set_address(bus_, address.c_str());
  // Makes sd-bus send Hello on connecting, without which the daemon gives the connection no unique
  // name and routes nothing for it. It has to be set before the start.
  sd_bus_set_bus_client(bus_, 1);
  if (sd_bus_start(bus_) < 0) ADD_FAILURE() << "the host cannot reach " << address;
  // With no slot asked for, the filter and the matches live as long as the connection. They hold
  // `this`, so the host must not move.
  sd_bus_add_filter(bus_, nullptr, count_registrations, this);
  for (const char* path : {ITEM_PATH, MENU_PATH}) {
    // Matches by path and not by sender, so signals from any item on the bus land in the same
    // lists.
    const std::string match = std::string("type='signal',path='") + path + "'";
    sd_bus_add_match(bus_, nullptr, match.c_str(), on_signal, this);
  }
}

PanelHost::~PanelHost() {
  // Closing the connection makes the daemon release its names, which is how a test makes a watcher
  // disappear.
  sd_bus_flush_close_unref(bus_);
}

void PanelHost::become_watcher() {
  // The object comes before the name, because an item may call as soon as it sees the name owned.
  sd_bus_add_object_vtable(bus_, nullptr, "/StatusNotifierWatcher", WATCHER, WATCHER_VTABLE, this);
  take_watcher_name();
}

void PanelHost::take_watcher_name() {
  // Flags of 0 neither queue for the name nor replace its owner, so a name already held by another
  // connection is reported as a failure.
  if (const int r = sd_bus_request_name(bus_, WATCHER, 0); r < 0) {
    ADD_FAILURE() << "watcher name not taken: " << strerror(-r);
  }
}

void PanelHost::serve_watcher_and_announce_host() {
  sd_bus_add_object_vtable(bus_, nullptr, "/StatusNotifierWatcher", WATCHER, WATCHER_VTABLE, this);
  // An item that called while only the name existed got an error; this signal is its cue to try
  // again.
  sd_bus_emit_signal(bus_, "/StatusNotifierWatcher", WATCHER, "StatusNotifierHostRegistered", "");
}

void PanelHost::announce_unregistered(const std::string& service) {
  sd_bus_emit_signal(bus_, "/StatusNotifierWatcher", WATCHER, "StatusNotifierItemUnregistered", "s",
                     service.c_str());
}

bool PanelHost::wait_for(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + GIVE_UP;
  // The condition is tested before the deadline, so one that already holds succeeds without
  // touching the bus. It may itself make blocking calls on this connection.
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    // Handles at most one message a turn, so the condition is tested between messages. Signals
    // that arrived during a blocking call were queued and reach on_signal here.
    const int r = sd_bus_process(bus_, nullptr);
    if (r < 0) return false;
    // Only an idle connection sleeps, for at most 50,000 microseconds. A condition changed by
    // another thread is thus noticed within about 50 ms even without traffic.
    if (r == 0) sd_bus_wait(bus_, 50000);
  }
  return true;
}

bool PanelHost::name_has_owner(const std::string& name) {
  ErrorHolder error;
  MessageHolder reply;
  int owned = 0;
  if (sd_bus_call_method(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "NameHasOwner", &error.error, &reply.m, "s",
                         name.c_str()) < 0 ||
      sd_bus_message_read(reply.m, "b", &owned) < 0) {
    ADD_FAILURE() << "NameHasOwner failed";
  }
  return owned != 0;
}

std::string PanelHost::text_property(const std::string& item, const char* name) {
  ErrorHolder error;
  char* value = nullptr;
  if (sd_bus_get_property_string(bus_, item.c_str(), ITEM_PATH, ITEM_INTERFACE, name, &error.error,
                                 &value) < 0) {
    ADD_FAILURE() << name << ": " << (error.error.message ? error.error.message : "");
    return {};
  }
  std::string text(value);
  // The string was allocated by sd-bus for the caller, who frees it once it is copied.
  free(value);
  return text;
}

bool PanelHost::bool_property(const std::string& item, const char* name) {
  ErrorHolder error;
  int value = 0;
  if (sd_bus_get_property_trivial(bus_, item.c_str(), ITEM_PATH, ITEM_INTERFACE, name, &error.error,
                                  'b', &value) < 0) {
    ADD_FAILURE() << name;
  }
  return value != 0;
}

std::string PanelHost::path_property(const std::string& item, const char* name) {
  ErrorHolder error;
  MessageHolder reply;
  if (sd_bus_get_property(bus_, item.c_str(), ITEM_PATH, ITEM_INTERFACE, name, &error.error,
                          &reply.m, "o") < 0) {
    ADD_FAILURE() << name;
    return {};
  }
  // sd-bus has already opened the property's variant, so reading starts at the value itself.
  return read_text(reply.m, 'o');
}

std::vector<Pixmap> PanelHost::icon_pixmaps(const std::string& item) {
  ErrorHolder error;
  MessageHolder reply;
  std::vector<Pixmap> pixmaps;
  if (sd_bus_get_property(bus_, item.c_str(), ITEM_PATH, ITEM_INTERFACE, "IconPixmap", &error.error,
                          &reply.m, "a(iiay)") < 0) {
    ADD_FAILURE() << "IconPixmap";
    return pixmaps;
  }
  sd_bus_message_enter_container(reply.m, 'a', "(iiay)");
  while (sd_bus_message_enter_container(reply.m, 'r', "iiay") > 0) {
    Pixmap p;
    const void* bytes = nullptr;
    std::size_t size = 0;
    sd_bus_message_read(reply.m, "ii", &p.width, &p.height);
    sd_bus_message_read_array(reply.m, 'y', &bytes, &size);
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    // The array read gives a pointer into the reply, so the bytes are copied out before the reply
    // is released.
    p.bytes.assign(first, first + size);
    pixmaps.push_back(std::move(p));
    sd_bus_message_exit_container(reply.m);
  }
  return pixmaps;
}

std::tuple<std::string, std::size_t, std::string, std::string> PanelHost::tooltip(
    const std::string& item) {
  ErrorHolder error;
  MessageHolder reply;
  if (sd_bus_get_property(bus_, item.c_str(), ITEM_PATH, ITEM_INTERFACE, "ToolTip", &error.error,
                          &reply.m, "(sa(iiay)ss)") < 0) {
    ADD_FAILURE() << "ToolTip";
    return {};
  }
  sd_bus_message_enter_container(reply.m, 'r', "sa(iiay)ss");
  const std::string icon = read_text(reply.m, 's');
  std::size_t pixmaps = 0;
  sd_bus_message_enter_container(reply.m, 'a', "(iiay)");
  while (sd_bus_message_skip(reply.m, "(iiay)") > 0) ++pixmaps;
  sd_bus_message_exit_container(reply.m);
  const std::string title = read_text(reply.m, 's');
  const std::string text = read_text(reply.m, 's');
  return {icon, pixmaps, title, text};
}

bool PanelHost::call_item(const std::string& item, const char* method) {
  ErrorHolder error;
  // No reply message is asked for: just success or an error reply matters.
  return sd_bus_call_method(bus_, item.c_str(), ITEM_PATH, ITEM_INTERFACE, method, &error.error,
                            nullptr, "ii", 10, 20) >= 0;
}

std::pair<std::uint32_t, MenuNode> PanelHost::layout(const std::string& item, std::int32_t parent,
                                                     std::int32_t depth) {
  ErrorHolder error;
  MessageHolder reply;
  std::uint32_t revision = 0;
  MenuNode root;
  if (sd_bus_call_method(bus_, item.c_str(), MENU_PATH, MENU_INTERFACE, "GetLayout", &error.error,
                         &reply.m, "iias", parent, depth, 0) < 0) {
    return {0, root};
  }
  // The revision precedes the tree in the reply and must be read first for read_node to find its
  // struct.
  sd_bus_message_read(reply.m, "u", &revision);
  read_node(reply.m, root);
  return {revision, root};
}

bool PanelHost::menu_event(const std::string& item, std::int32_t id, const char* kind) {
  ErrorHolder error;
  // The variant takes two arguments, its type "s" and then its value, so six arguments follow the
  // signature's id, kind, data and timestamp as five.
  return sd_bus_call_method(bus_, item.c_str(), MENU_PATH, MENU_INTERFACE, "Event", &error.error,
                            nullptr, "isvu", id, kind, "s", "", 0u) >= 0;
}

std::vector<std::int32_t> PanelHost::menu_event_group(const std::string& item,
                                                      const std::vector<std::int32_t>& ids) {
  ErrorHolder error;
  MessageHolder call;
  MessageHolder reply;
  std::vector<std::int32_t> unknown;
  // Built by hand because the number of structs is known only at run time, which a fixed argument
  // list cannot express.
  sd_bus_message_new_method_call(bus_, &call.m, item.c_str(), MENU_PATH, MENU_INTERFACE,
                                 "EventGroup");
  sd_bus_message_open_container(call.m, 'a', "(isvu)");
  for (const std::int32_t id : ids) {
    sd_bus_message_append(call.m, "(isvu)", id, "hovered", "s", "", 0u);
  }
  sd_bus_message_close_container(call.m);
  if (sd_bus_call(bus_, call.m, 0, &error.error, &reply.m) < 0) {
    ADD_FAILURE() << "EventGroup";
    return unknown;
  }
  const void* data = nullptr;
  std::size_t size = 0;
  sd_bus_message_read_array(reply.m, 'i', &data, &size);
  const auto* first = static_cast<const std::int32_t*>(data);
  // The size is in bytes: 8 bytes give two ids, and an empty array gives none.
  unknown.assign(first, first + size / sizeof(std::int32_t));
  return unknown;
}

bool PanelHost::menu_about_to_show(const std::string& item, std::int32_t id) {
  ErrorHolder error;
  return sd_bus_call_method(bus_, item.c_str(), MENU_PATH, MENU_INTERFACE, "AboutToShow",
                            &error.error, nullptr, "i", id) >= 0;
}

std::optional<std::vector<std::int32_t>> PanelHost::group_properties_ids(const std::string& item,
                                                                         std::int32_t id,
                                                                         std::size_t copies) {
  ErrorHolder error;
  MessageHolder call;
  MessageHolder reply;
  const std::vector<std::int32_t> ids(copies, id);
  sd_bus_message_new_method_call(bus_, &call.m, item.c_str(), MENU_PATH, MENU_INTERFACE,
                                 "GetGroupProperties");
  // The length is in bytes here too: 700,000 ids make 2,800,000. One block copy replaces an append
  // per id.
  sd_bus_message_append_array(call.m, 'i', ids.data(), ids.size() * sizeof(std::int32_t));
  sd_bus_message_append(call.m, "as", 0);
  // An error reply gives nothing, while an empty vector means that the menu answered and listed no
  // entry.
  if (sd_bus_call(bus_, call.m, 0, &error.error, &reply.m) < 0) return std::nullopt;
  std::vector<std::int32_t> answered;
  sd_bus_message_enter_container(reply.m, 'a', "(ia{sv})");
  while (sd_bus_message_enter_container(reply.m, 'r', "ia{sv}") > 0) {
    std::int32_t answered_id = 0;
    sd_bus_message_read(reply.m, "i", &answered_id);
    // Just the ids are compared, but the properties must be consumed before the struct can be
    // left.
    sd_bus_message_skip(reply.m, "a{sv}");
    sd_bus_message_exit_container(reply.m);
    answered.push_back(answered_id);
  }
  return answered;
}

std::optional<std::string> PanelHost::menu_text_property(const std::string& item, std::int32_t id,
                                                         const char* name) {
  ErrorHolder error;
  MessageHolder reply;
  if (sd_bus_call_method(bus_, item.c_str(), MENU_PATH, MENU_INTERFACE, "GetProperty", &error.error,
                         &reply.m, "is", id, name) < 0) {
    return std::nullopt;
  }
  std::string text;
  // A value that is not a string cannot be entered as one and gives empty text, distinct from the
  // nothing of an error reply.
  if (sd_bus_message_enter_container(reply.m, 'v', "s") > 0) text = read_text(reply.m, 's');
  return text;
}

}  // namespace orbilane::testing
