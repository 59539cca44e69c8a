#include "platform/linux/sni_status_item.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/linux/dbus_menu.h"
#include "platform/linux/notification_sender.h"
#include "platform/log.h"

namespace orbilane::sni {
namespace {

// Seen on GNOME: the extension can take the item and let it go again a
// moment later while the program still runs. Registering again after about
// a second brings it back; a watcher that keeps refusing is left alone after
// a few tries rather than argued with for the whole run.
constexpr std::uint64_t REGISTER_AGAIN_AFTER_US = 1000000;
constexpr int MOST_REGISTRATIONS_AGAIN = 5;
// A bus that went away (the daemon restarted, or closed our connection) is
// opened again after a wait that doubles with each failure, up to a minute.
constexpr std::chrono::seconds FIRST_REOPEN_DELAY{1};
constexpr std::chrono::seconds LONGEST_REOPEN_DELAY{64};

// What the bus thread owns: the connection, the item's current values, the
// menu and the registration's progress. Touched only on that thread, except
// for the task list (under its mutex), the quit flag and hosted.
class ItemBus {
 public:
  ItemBus(const sd::Library& sd, MenuLabels labels, TrayEventSinks sinks, int wake_fd)
      : sd(sd),
        sinks_(std::move(sinks)),
        menu_(sd, std::move(labels), sinks_.on_menu,
              [this] { report(TrayButton::right, TrayClickKind::menu_opening); }),
        notifications_(sd),
        name_(item_bus_name(getpid())),
        wake_fd_(wake_fd) {}
  ~ItemBus() { close(wake_fd_); }

  void run();
  void post(std::function<void(ItemBus&)> task);
  void stop() {
    quit_ = true;
    wake();
  }
  bool hosted() const { return hosted_; }

  // The item's values; each setter tells a listening host.
  void set_icon(std::vector<Pixmap> pixmaps);
  void set_title(std::string title);
  void set_label(std::string label);
  void set_tooltip(std::string title, std::string body);
  void set_menu_ticker(std::string text) { menu_.set_ticker(listening_bus(), std::move(text)); }
  void set_menu_checked(TrayMenuItem item, bool checked) {
    menu_.set_checked(listening_bus(), item, checked);
  }
  void set_menu_label(TrayMenuItem item, std::string label) {
    menu_.set_label(listening_bus(), item, std::move(label));
  }
  // On the connection itself: a notification needs no panel.
  void notify(const DesktopNotification& notification) { notifications_.send(bus_, notification); }

  // Reached from the bus's handlers.
  const sd::Library& sd;
  const std::vector<Pixmap>& icon() const { return icon_; }
  const std::string& tooltip_title() const { return tooltip_title_; }
  const std::string& tooltip_body() const { return tooltip_body_; }
  const std::string* text_property(std::string_view name) const;
  void report(TrayButton button, TrayClickKind kind) const {
    if (sinks_.on_click) sinks_.on_click(TrayEvent{button, kind});
  }

 private:
  void open_bus();
  void drive();
  void run_tasks();
  void wait();
  void drop_bus();
  void close_bus();
  void wake() const;
  void run_timers();
  void reopen_later();
  // Once the item has something to show and the bus is up: take the name,
  // then register with the panel's watcher.
  void register_when_ready();
  void register_with_watcher();
  bool names_this_item(std::string_view service) const;
  sd_bus* listening_bus() const { return name_owned_ ? bus_ : nullptr; }
  void announce(const char* signal, const char* property);

  static int on_name_reply(sd_bus_message* m, void* userdata, sd_bus_error*);
  static int on_register_reply(sd_bus_message* m, void* userdata, sd_bus_error*);
  static int on_watcher_owner(sd_bus_message* m, void* userdata, sd_bus_error*);
  static int on_host_registered(sd_bus_message* m, void* userdata, sd_bus_error*);
  static int on_item_unregistered(sd_bus_message* m, void* userdata, sd_bus_error*);

  TrayEventSinks sinks_;
  DbusMenu menu_;
  NotificationSender notifications_;
  const std::string name_;
  const int wake_fd_;
  sd_bus* bus_ = nullptr;
  bool ready_ = false;
  bool name_requested_ = false;
  bool name_owned_ = false;
  bool answered_ = false;  // the bus has replied at least once
  bool failed_ = false;    // a callback saw the bus go wrong; dropped after processing
  // Registration: by the object path first, by the bus name with a watcher
  // that refused the path.
  bool register_by_name_ = false;
  int registrations_again_ = 0;  // after the watcher dropped the item
  // Monotonic instants (µs) of what waits for a time: registering again
  // after a drop, and reopening a lost bus; 0 for nothing.
  std::uint64_t register_again_at_ = 0;
  std::uint64_t reopen_at_ = 0;
  std::chrono::seconds reopen_delay_ = FIRST_REOPEN_DELAY;

  std::vector<Pixmap> icon_;
  std::string title_ = ITEM_TITLE;
  std::string label_;
  std::string tooltip_title_ = ITEM_TITLE;
  std::string tooltip_body_;

  std::mutex mutex_;
  std::vector<std::function<void(ItemBus&)>> tasks_;
  std::atomic<bool> quit_{false};
  std::atomic<bool> hosted_{false};
};

ItemBus& item_of(void* userdata) {
  return *static_cast<ItemBus*>(userdata);
}

std::uint64_t monotonic_us() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

int get_text(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply,
             void* userdata, sd_bus_error*) {
  const ItemBus& item = item_of(userdata);
  const std::string* text = item.text_property(property);
  return item.sd.sd_bus_message_append(reply, "s", text ? text->c_str() : "");
}

int append_pixmaps(const sd::Library& sd, sd_bus_message* m, const std::vector<Pixmap>& pixmaps) {
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'a', "(iiay)"));
  for (const Pixmap& p : pixmaps) {
    ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'r', "iiay"));
    ORBILANE_SD_TRY(sd.sd_bus_message_append(m, "ii", p.width, p.height));
    ORBILANE_SD_TRY(sd.sd_bus_message_append_array(m, 'y', p.argb.data(), p.argb.size()));
    ORBILANE_SD_TRY(sd.sd_bus_message_close_container(m));
  }
  return sd.sd_bus_message_close_container(m);
}

int get_icon(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
             sd_bus_error*) {
  const ItemBus& item = item_of(userdata);
  return append_pixmaps(item.sd, reply, item.icon());
}

// The overlay and attention icons: never used.
int get_no_pixmaps(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                   void* userdata, sd_bus_error*) {
  return append_pixmaps(item_of(userdata).sd, reply, {});
}

// (icon name, icon pixmaps, title, text): the ticker as the title, since
// some panels show only that, and the countdowns as the text.
int get_tooltip(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                void* userdata, sd_bus_error*) {
  const ItemBus& item = item_of(userdata);
  const sd::Library& sd = item.sd;
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(reply, 'r', "sa(iiay)ss"));
  ORBILANE_SD_TRY(sd.sd_bus_message_append(reply, "s", ""));
  ORBILANE_SD_TRY(append_pixmaps(sd, reply, {}));
  ORBILANE_SD_TRY(sd.sd_bus_message_append(reply, "ss", item.tooltip_title().c_str(),
                                           item.tooltip_body().c_str()));
  return sd.sd_bus_message_close_container(reply);
}

int get_window_id(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                  void* userdata, sd_bus_error*) {
  return item_of(userdata).sd.sd_bus_message_append(reply, "i", 0);
}

// False: a left click activates (opens the day page), a right click opens
// the menu.
int get_item_is_menu(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                     void* userdata, sd_bus_error*) {
  return item_of(userdata).sd.sd_bus_message_append(reply, "b", 0);
}

int get_menu(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
             sd_bus_error*) {
  return item_of(userdata).sd.sd_bus_message_append(reply, "o", MENU_PATH);
}

template <TrayButton Button>
int on_click(sd_bus_message* m, void* userdata, sd_bus_error*) {
  const ItemBus& item = item_of(userdata);
  item.report(Button, TrayClickKind::pressed);
  return item.sd.sd_bus_reply_method_return(m, "");
}

int on_scroll(sd_bus_message* m, void* userdata, sd_bus_error*) {
  return item_of(userdata).sd.sd_bus_reply_method_return(m, "");
}

constexpr auto CONST_PROPERTY = SD_BUS_VTABLE_PROPERTY_CONST;
constexpr auto CHANGING = SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE;
// The icon is large; hosts are told it changed and read it themselves.
constexpr auto INVALIDATED = SD_BUS_VTABLE_PROPERTY_EMITS_INVALIDATION;

const sd_bus_vtable ITEM_VTABLE[] = {
    ORBILANE_SD_BUS_VTABLE_START,
    SD_BUS_PROPERTY("Category", "s", get_text, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("Id", "s", get_text, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("Title", "s", get_text, 0, CHANGING),
    SD_BUS_PROPERTY("Status", "s", get_text, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("WindowId", "i", get_window_id, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("IconName", "s", get_text, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("IconThemePath", "s", get_text, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("IconPixmap", "a(iiay)", get_icon, 0, INVALIDATED),
    SD_BUS_PROPERTY("OverlayIconName", "s", get_text, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("OverlayIconPixmap", "a(iiay)", get_no_pixmaps, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("AttentionIconName", "s", get_text, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("AttentionIconPixmap", "a(iiay)", get_no_pixmaps, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("AttentionMovieName", "s", get_text, 0, CONST_PROPERTY),
    // Read by GNOME's extension, which logs an error for each item without
    // them; empty, as the icon's text is the tooltip and the label.
    SD_BUS_PROPERTY("IconAccessibleDesc", "s", get_text, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("AttentionAccessibleDesc", "s", get_text, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", get_tooltip, 0, CHANGING),
    SD_BUS_PROPERTY("ItemIsMenu", "b", get_item_is_menu, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("Menu", "o", get_menu, 0, CONST_PROPERTY),
    SD_BUS_PROPERTY("XAyatanaLabel", "s", get_text, 0, CHANGING),
    SD_BUS_PROPERTY("XAyatanaLabelGuide", "s", get_text, 0, CHANGING),
    SD_BUS_METHOD("Activate", "ii", "", on_click<TrayButton::left>, 0),
    SD_BUS_METHOD("SecondaryActivate", "ii", "", on_click<TrayButton::middle>, 0),
    SD_BUS_METHOD("ContextMenu", "ii", "", on_click<TrayButton::right>, 0),
    SD_BUS_METHOD("Scroll", "is", "", on_scroll, 0),
    SD_BUS_SIGNAL("NewTitle", "", 0),
    SD_BUS_SIGNAL("NewIcon", "", 0),
    SD_BUS_SIGNAL("NewAttentionIcon", "", 0),
    SD_BUS_SIGNAL("NewOverlayIcon", "", 0),
    SD_BUS_SIGNAL("NewToolTip", "", 0),
    SD_BUS_SIGNAL("NewStatus", "s", 0),
    SD_BUS_SIGNAL("XAyatanaNewLabel", "ss", 0),
    SD_BUS_VTABLE_END,
};

// Some watchers take their name before they serve their object, so a
// registration that follows the name at once fails; the host's arrival,
// which such a watcher announces once it serves, is the moment to try again.
constexpr const char* HOST_MATCH =
    "type='signal',path='/StatusNotifierWatcher',interface='org.kde.StatusNotifierWatcher',"
    "member='StatusNotifierHostRegistered'";

// The watcher tells everyone which item it let go; one naming this item
// means the panel no longer shows it.
constexpr const char* UNREGISTERED_MATCH =
    "type='signal',path='/StatusNotifierWatcher',interface='org.kde.StatusNotifierWatcher',"
    "member='StatusNotifierItemUnregistered'";

constexpr const char* WATCHER_MATCH =
    "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
    "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
    "arg0='org.kde.StatusNotifierWatcher'";

const std::string* ItemBus::text_property(std::string_view name) const {
  static const std::string category = "ApplicationStatus";
  static const std::string id = ITEM_ID;
  static const std::string active = "Active";
  if (name == "Category") return &category;
  if (name == "Id") return &id;
  if (name == "Status") return &active;
  if (name == "Title") return &title_;
  if (name == "XAyatanaLabel" || name == "XAyatanaLabelGuide") return &label_;
  return nullptr;  // the icon names: empty, the pixmaps are the icon
}

void ItemBus::run() {
  pthread_setname_np(pthread_self(), "sni-bus");
  open_bus();
  while (!quit_) {
    drive();
    run_timers();
    run_tasks();
    if (quit_) break;
    wait();
  }
  close_bus();
}

void ItemBus::post(std::function<void(ItemBus&)> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake();
}

void ItemBus::wake() const {
  const std::uint64_t one = 1;
  // A full counter means a wake-up is pending anyway.
  [[maybe_unused]] const auto written = write(wake_fd_, &one, sizeof one);
}

// sd-bus never starts a bus of its own: without DBUS_SESSION_BUS_ADDRESS it
// tries $XDG_RUNTIME_DIR/bus and fails at once when nothing is there. A bus
// that accepts but never answers fails only in the loop, after its
// authentication timeout.
void ItemBus::open_bus() {
  name_requested_ = false;
  name_owned_ = false;
  answered_ = false;
  failed_ = false;
  register_by_name_ = false;
  registrations_again_ = 0;
  register_again_at_ = 0;
  sd_bus* bus = nullptr;
  if (sd.sd_bus_open_user(&bus) < 0) {
    reopen_later();
    return;
  }
  bus_ = bus;
  if (sd.sd_bus_add_object_vtable(bus_, nullptr, ITEM_PATH, ITEM_INTERFACE, ITEM_VTABLE, this) <
          0 ||
      menu_.attach(bus_) < 0 ||
      sd.sd_bus_add_match_async(bus_, nullptr, WATCHER_MATCH, on_watcher_owner, nullptr, this) <
          0 ||
      sd.sd_bus_add_match_async(bus_, nullptr, HOST_MATCH, on_host_registered, nullptr, this) < 0 ||
      sd.sd_bus_add_match_async(bus_, nullptr, UNREGISTERED_MATCH, on_item_unregistered, nullptr,
                                this) < 0) {
    drop_bus();
  }
}

void ItemBus::reopen_later() {
  reopen_at_ = monotonic_us() + static_cast<std::uint64_t>(reopen_delay_.count()) * 1000000u;
  reopen_delay_ = std::min(reopen_delay_ * 2, LONGEST_REOPEN_DELAY);
}

void ItemBus::run_timers() {
  const std::uint64_t now = monotonic_us();
  if (reopen_at_ != 0 && now >= reopen_at_ && !bus_) {
    reopen_at_ = 0;
    log_info(PROGRAM_LOG_TARGET, "Reconnecting the status item to the session bus");
    open_bus();
  }
  if (register_again_at_ != 0 && now >= register_again_at_) {
    register_again_at_ = 0;
    if (name_owned_) register_with_watcher();
  }
}

void ItemBus::drive() {
  while (bus_) {
    const int r = sd.sd_bus_process(bus_, nullptr);
    if (r < 0 || failed_) {
      drop_bus();
    } else if (r == 0) {
      break;
    }
  }
}

void ItemBus::run_tasks() {
  std::vector<std::function<void(ItemBus&)>> tasks;
  {
    std::lock_guard lock(mutex_);
    tasks.swap(tasks_);
  }
  for (auto& task : tasks) task(*this);
  register_when_ready();
}

// Sleeps until the GUI hands over work or the bus has something to do; with
// nothing pending on either side this is a single poll without a timeout.
void ItemBus::wait() {
  pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {-1, 0, 0}};
  int timeout = -1;
  if (bus_) {
    const int fd = sd.sd_bus_get_fd(bus_);
    const int events = sd.sd_bus_get_events(bus_);
    std::uint64_t deadline = 0;
    if (fd < 0 || events < 0 || sd.sd_bus_get_timeout(bus_, &deadline) < 0) {
      drop_bus();
    } else {
      fds[1] = {fd, static_cast<short>(events), 0};
      timeout = poll_timeout_ms(deadline, monotonic_us());
    }
  }
  for (const std::uint64_t at : {register_again_at_, reopen_at_}) {
    if (at == 0) continue;
    const int until = poll_timeout_ms(at, monotonic_us());
    timeout = timeout < 0 ? until : std::min(timeout, until);
  }
  if (poll(fds, bus_ ? 2 : 1, timeout) > 0 && (fds[0].revents & POLLIN)) {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto taken = read(wake_fd_, &count, sizeof count);
  }
}

// The connection failed (or the bus closed it): the item is gone from every
// panel until a new connection registers it again.
void ItemBus::drop_bus() {
  if (!bus_) return;
  sd.sd_bus_close_unref(bus_);
  bus_ = nullptr;
  notifications_.forget();
  name_owned_ = false;
  hosted_ = false;
  if (quit_) return;
  log_warn(PROGRAM_LOG_TARGET, "The status item lost its session bus connection; reconnecting in " +
                                   std::to_string(reopen_delay_.count()) + " s");
  reopen_later();
}

// A bus that has answered takes what is still queued (the name's release
// goes with the connection); one that never answered could hold a flush for
// its whole timeout, so it is only closed.
void ItemBus::close_bus() {
  if (!bus_) return;
  if (answered_) {
    sd.sd_bus_flush_close_unref(bus_);
  } else {
    sd.sd_bus_close_unref(bus_);
  }
  bus_ = nullptr;
  notifications_.forget();
  hosted_ = false;
}

void ItemBus::register_when_ready() {
  if (!bus_ || !ready_ || name_requested_) return;
  name_requested_ = true;
  if (sd.sd_bus_request_name_async(bus_, nullptr, name_.c_str(), 0, on_name_reply, this) < 0) {
    drop_bus();
  }
}

int ItemBus::on_name_reply(sd_bus_message* m, void* userdata, sd_bus_error*) {
  ItemBus& item = item_of(userdata);
  item.answered_ = true;
  std::uint32_t result = 0;
  // 1: now the owner; 4: already was.
  if (item.sd.sd_bus_message_is_method_error(m, nullptr) ||
      item.sd.sd_bus_message_read(m, "u", &result) < 0 || (result != 1 && result != 4)) {
    item.failed_ = true;
    return 0;
  }
  item.name_owned_ = true;
  item.register_with_watcher();
  return 0;
}

// Registers by the object path, so the watcher takes the item by our
// connection: GNOME's extension then keeps no watch of its own on a name,
// whose racing start was seen to drop the item. A watcher that refuses a
// path gets the bus name instead. Never starts a watcher through bus
// activation: without a panel the item waits for one to appear.
void ItemBus::register_with_watcher() {
  sd_bus_message* m = nullptr;
  if (sd.sd_bus_message_new_method_call(bus_, &m, WATCHER_NAME, WATCHER_PATH, WATCHER_NAME,
                                        "RegisterStatusNotifierItem") < 0) {
    return;
  }
  const char* service = register_by_name_ ? name_.c_str() : ITEM_PATH;
  if (sd.sd_bus_message_set_auto_start(m, 0) >= 0 &&
      sd.sd_bus_message_append(m, "s", service) >= 0) {
    sd.sd_bus_call_async(bus_, nullptr, m, on_register_reply, this, 0);
  }
  sd.sd_bus_message_unref(m);
}

int ItemBus::on_register_reply(sd_bus_message* m, void* userdata, sd_bus_error*) {
  ItemBus& item = item_of(userdata);
  const bool refused = item.sd.sd_bus_message_is_method_error(m, nullptr) != 0;
  if (refused && !item.register_by_name_) {
    item.register_by_name_ = true;
    item.register_with_watcher();
    return 0;
  }
  item.hosted_ = !refused;
  if (!refused) item.reopen_delay_ = FIRST_REOPEN_DELAY;
  return 0;
}

// Watchers name an item by its connection or its bus name, alone or with
// the object path after a "/" (KDE) or an "@" (GNOME's extension).
bool ItemBus::names_this_item(std::string_view service) const {
  const std::string_view owner = service.substr(0, service.find_first_of("/@"));
  if (owner == name_) return true;
  const char* unique = nullptr;
  return sd.sd_bus_get_unique_name(bus_, &unique) >= 0 && unique != nullptr && owner == unique;
}

int ItemBus::on_item_unregistered(sd_bus_message* m, void* userdata, sd_bus_error*) {
  ItemBus& item = item_of(userdata);
  const char* service = nullptr;
  if (item.sd.sd_bus_message_read(m, "s", &service) < 0 || !item.names_this_item(service)) {
    return 0;
  }
  item.hosted_ = false;
  if (!item.name_owned_ || item.register_again_at_ != 0) return 0;
  if (item.registrations_again_ >= MOST_REGISTRATIONS_AGAIN) {
    log_warn(PROGRAM_LOG_TARGET,
             "The panel dropped the status item again; not registering it once more");
    return 0;
  }
  ++item.registrations_again_;
  log_info(PROGRAM_LOG_TARGET, "The panel dropped the status item; registering it again (" +
                                   std::to_string(item.registrations_again_) + " of " +
                                   std::to_string(MOST_REGISTRATIONS_AGAIN) + ")");
  item.register_again_at_ = monotonic_us() + REGISTER_AGAIN_AFTER_US;
  return 0;
}

// The watcher came (register again: a restarted one has forgotten us) or
// went (nobody shows the item until the next one comes).
int ItemBus::on_watcher_owner(sd_bus_message* m, void* userdata, sd_bus_error*) {
  ItemBus& item = item_of(userdata);
  const char* name = nullptr;
  const char* old_owner = nullptr;
  const char* new_owner = nullptr;
  if (item.sd.sd_bus_message_read(m, "sss", &name, &old_owner, &new_owner) < 0) return 0;
  if (new_owner[0] == '\0') {
    item.hosted_ = false;
  } else if (item.name_owned_) {
    // A new watcher: its own tries at registering again.
    item.registrations_again_ = 0;
    item.register_by_name_ = false;
    item.register_with_watcher();
  }
  return 0;
}

int ItemBus::on_host_registered(sd_bus_message*, void* userdata, sd_bus_error*) {
  ItemBus& item = item_of(userdata);
  if (item.name_owned_ && !item.hosted_) item.register_with_watcher();
  return 0;
}

void ItemBus::announce(const char* signal, const char* property) {
  sd_bus* bus = listening_bus();
  if (!bus) return;
  sd.sd_bus_emit_signal(bus, ITEM_PATH, ITEM_INTERFACE, signal, "");
  sd.sd_bus_emit_properties_changed(bus, ITEM_PATH, ITEM_INTERFACE, property, nullptr);
}

void ItemBus::set_icon(std::vector<Pixmap> pixmaps) {
  icon_ = std::move(pixmaps);
  ready_ = true;
  announce("NewIcon", "IconPixmap");
}

void ItemBus::set_title(std::string title) {
  title_ = title.empty() ? ITEM_TITLE : std::move(title);
  ready_ = true;
  announce("NewTitle", "Title");
}

void ItemBus::set_label(std::string label) {
  label_ = std::move(label);
  sd_bus* bus = listening_bus();
  if (!bus) return;
  sd.sd_bus_emit_signal(bus, ITEM_PATH, ITEM_INTERFACE, "XAyatanaNewLabel", "ss", label_.c_str(),
                        label_.c_str());
  sd.sd_bus_emit_properties_changed(bus, ITEM_PATH, ITEM_INTERFACE, "XAyatanaLabel",
                                    "XAyatanaLabelGuide", nullptr);
}

void ItemBus::set_tooltip(std::string title, std::string body) {
  tooltip_title_ = title.empty() ? ITEM_TITLE : std::move(title);
  tooltip_body_ = std::move(body);
  announce("NewToolTip", "ToolTip");
}

// The GUI side: remembers what it last handed over, so that a repeated value
// (a forced refresh of an unchanged ticker) does not even wake the bus
// thread.
class SniStatusItem final : public StatusItem, public Notifier {
 public:
  SniStatusItem(const sd::Library& sd, MenuLabels labels, TrayEventSinks sinks, int wake_fd)
      : bus_(std::make_unique<ItemBus>(sd, std::move(labels), std::move(sinks), wake_fd)) {
    thread_ = std::thread([bus = bus_.get()] { bus->run(); });
  }
  ~SniStatusItem() override {
    bus_->stop();
    thread_.join();
  }

  bool set_icon(const RgbaImageView& image, std::span<const RgbaImageView> squares) override {
    std::vector<Pixmap> pixmaps{pixmap_of(image)};
    for (const RgbaImageView& square : squares) pixmaps.push_back(pixmap_of(square));
    if (pixmaps != icon_) {
      icon_ = pixmaps;
      bus_->post([pixmaps = std::move(pixmaps)](ItemBus& bus) mutable {
        bus.set_icon(std::move(pixmaps));
      });
    }
    return true;
  }
  void set_title(const std::string& title) override {
    hand_over(title_, title, &ItemBus::set_title);
  }
  void set_label(const std::string& label) override {
    hand_over(label_, label, &ItemBus::set_label);
  }
  void set_tooltip(const std::string& title, const std::string& body) override {
    std::pair<std::string, std::string> tooltip{title, body};
    if (tooltip_ == tooltip) return;
    tooltip_ = tooltip;
    bus_->post([tooltip = std::move(tooltip)](ItemBus& bus) mutable {
      bus.set_tooltip(std::move(tooltip.first), std::move(tooltip.second));
    });
  }
  void set_menu_ticker(const std::string& text) override {
    hand_over(menu_ticker_, text, &ItemBus::set_menu_ticker);
  }
  void set_menu_checked(TrayMenuItem item, bool checked) override {
    auto& last = checked_[static_cast<std::size_t>(item)];
    if (last == checked) return;
    last = checked;
    bus_->post([item, checked](ItemBus& bus) { bus.set_menu_checked(item, checked); });
  }
  void set_menu_label(TrayMenuItem item, const std::string& label) override {
    auto& last = labels_[static_cast<std::size_t>(item)];
    if (last == label) return;
    last = label;
    bus_->post([item, label](ItemBus& bus) { bus.set_menu_label(item, label); });
  }
  bool hosted() const override { return bus_->hosted(); }
  void notify(DesktopNotification notification) override {
    bus_->post(
        [notification = std::move(notification)](ItemBus& bus) { bus.notify(notification); });
  }

 private:
  void hand_over(std::optional<std::string>& last, const std::string& value,
                 void (ItemBus::*setter)(std::string)) {
    if (last == value) return;
    last = value;
    bus_->post([value, setter](ItemBus& bus) { (bus.*setter)(value); });
  }

  std::vector<Pixmap> icon_;
  std::optional<std::string> title_;
  std::optional<std::string> label_;
  std::optional<std::pair<std::string, std::string>> tooltip_;
  std::optional<std::string> menu_ticker_;
  std::array<std::optional<bool>, TRAY_MENU_ITEM_COUNT> checked_;
  std::array<std::optional<std::string>, TRAY_MENU_ITEM_COUNT> labels_;
  std::unique_ptr<ItemBus> bus_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<StatusItem> make_status_notifier_item(const sd::Library& sd, MenuLabels labels,
                                                      TrayEventSinks sinks) {
  const int wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_fd < 0) return nullptr;
  try {
    return std::make_unique<SniStatusItem>(sd, std::move(labels), std::move(sinks), wake_fd);
  } catch (const std::system_error&) {
    return nullptr;
  }
}

}  // namespace orbilane::sni
