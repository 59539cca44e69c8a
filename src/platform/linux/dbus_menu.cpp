/*
 * Serves a tray menu over D-Bus by way of sd-bus. attach() registers MENU_VTABLE with the DbusMenu
 * as userdata, and sd-bus then calls the handlers, which read their arguments in signature order,
 * look at the menu's content and reply. Clicks and the menu's opening go through clicked() and
 * opening() to the callbacks given to the constructor. The setters store new content first, and
 * changed() then raises the revision and sends the signals. GetLayout returns that same revision,
 * so a host can match a layout to a signal.
 */
#include "platform/linux/dbus_menu.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace orbilane::sni {
namespace {

constexpr const char* INVALID_ARGS = "org.freedesktop.DBus.Error.InvalidArgs";
constexpr std::uint32_t DBUSMENU_VERSION = 3;
using sd::OwnedMessage;

DbusMenu& menu_of(void* userdata) {
  return *static_cast<DbusMenu*>(userdata);
}

int read_strings(const sd::Library& sd, sd_bus_message* m, std::vector<std::string>& out) {
  ORBILANE_SD_TRY(sd.sd_bus_message_enter_container(m, 'a', "s"));
  const char* text = nullptr;
  int r = 0;
  while ((r = sd.sd_bus_message_read_basic(m, 's', &text)) > 0) out.emplace_back(text);
  // The loop stops on 0 at the end of the array and on a negative error alike; this check tells
  // them apart before the container is left.
  ORBILANE_SD_TRY(r);
  return sd.sd_bus_message_exit_container(m);
}

int read_ids(const sd::Library& sd, sd_bus_message* m, std::vector<std::int32_t>& out) {
  ORBILANE_SD_TRY(sd.sd_bus_message_enter_container(m, 'a', "i"));
  std::int32_t id = 0;
  int r = 0;
  while ((r = sd.sd_bus_message_read_basic(m, 'i', &id)) > 0) out.push_back(id);
  ORBILANE_SD_TRY(r);
  return sd.sd_bus_message_exit_container(m);
}

int append_ids(const sd::Library& sd, sd_bus_message* m, const std::vector<std::int32_t>& ids) {
  // The size is in bytes, not elements: three ids give 12. An empty vector yields an empty array,
  // which the reply signature still needs.
  return sd.sd_bus_message_append_array(m, 'i', ids.data(), ids.size() * sizeof(std::int32_t));
}

// Writes the value as a variant whose inner type follows the alternative held. Whatever is neither
// string nor int32 is fetched as bool, so a new alternative in MenuValue needs its own branch
// before the last one, or std::get throws.
int append_value(const sd::Library& sd, sd_bus_message* m, const MenuValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'v', "s"));
    ORBILANE_SD_TRY(sd.sd_bus_message_append_basic(m, 's', text->c_str()));
  } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
    ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'v', "i"));
    ORBILANE_SD_TRY(sd.sd_bus_message_append_basic(m, 'i', number));
  } else {
    // sd-bus reads a 'b' through a pointer to int, so the bool is widened first; the address of a
    // one-byte bool would make it read beyond the value.
    const int flag = std::get<bool>(value) ? 1 : 0;
    ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'v', "b"));
    ORBILANE_SD_TRY(sd.sd_bus_message_append_basic(m, 'b', &flag));
  }
  return sd.sd_bus_message_close_container(m);
}

// (ia{sv}av): the id, its properties and, while depth allows, its children
// as variants of the same shape.
int append_layout(const DbusMenu& menu, sd_bus_message* m, std::int32_t id, std::int32_t depth,
                  const std::vector<std::string>& wanted) {
  const sd::Library& sd = menu.sd;
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'r', "ia{sv}av"));
  ORBILANE_SD_TRY(sd.sd_bus_message_append_basic(m, 'i', &id));
  ORBILANE_SD_TRY(append_menu_properties(sd, m, menu_properties(id, menu.content(), wanted)));
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'a', "v"));
  // Only the root writes children. A depth of 1 writes the entries with depth 0; a depth of -1
  // passes the test as well and so sets no limit.
  if (id == MENU_ROOT && depth != 0) {
    for (const MenuEntry& entry : MENU_ENTRIES) {
      ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'v', "(ia{sv}av)"));
      ORBILANE_SD_TRY(append_layout(menu, m, entry.id, depth - 1, wanted));
      ORBILANE_SD_TRY(sd.sd_bus_message_close_container(m));
    }
  }
  ORBILANE_SD_TRY(sd.sd_bus_message_close_container(m));
  return sd.sd_bus_message_close_container(m);
}

// sd_bus_error_set() fills in the error and returns a negative errno value; a handler that returns
// it makes sd-bus send the error reply.
int unknown_id(const DbusMenu& menu, sd_bus_error* error) {
  return menu.sd.sd_bus_error_set(error, INVALID_ARGS, "No menu entry has this id");
}

int get_layout(sd_bus_message* m, void* userdata, sd_bus_error* error) {
  const DbusMenu& menu = menu_of(userdata);
  const sd::Library& sd = menu.sd;
  std::int32_t parent = 0;
  std::int32_t depth = 0;
  std::vector<std::string> wanted;
  ORBILANE_SD_TRY(sd.sd_bus_message_read(m, "ii", &parent, &depth));
  ORBILANE_SD_TRY(read_strings(sd, m, wanted));
  if (!is_menu_id(parent)) return unknown_id(menu, error);
  sd_bus_message* raw = nullptr;
  ORBILANE_SD_TRY(sd.sd_bus_message_new_method_return(m, &raw));
  // Takes over the reference to the new message, so that an early return after a failed append
  // still releases it; `raw` stays usable while `reply` lives.
  const OwnedMessage reply(raw, {&sd});
  const std::uint32_t revision = menu.revision();
  ORBILANE_SD_TRY(sd.sd_bus_message_append_basic(raw, 'u', &revision));
  ORBILANE_SD_TRY(append_layout(menu, raw, parent, depth, wanted));
  return sd.sd_bus_send(nullptr, raw, nullptr);
}

int get_group_properties(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
  const DbusMenu& menu = menu_of(userdata);
  const sd::Library& sd = menu.sd;
  std::vector<std::int32_t> ids;
  std::vector<std::string> wanted;
  ORBILANE_SD_TRY(read_ids(sd, m, ids));
  ORBILANE_SD_TRY(read_strings(sd, m, wanted));
  // No ids asks for every entry. Each known id is answered once and unknown
  // ones not at all, so the reply stays a few hundred bytes however long
  // the request: a caller repeating an id cannot make it outgrow what the
  // bus accepts (which would cost us the connection).
  if (ids.empty()) {
    for (const MenuEntry& entry : MENU_ENTRIES) ids.push_back(entry.id);
  }
  // Runs after the empty test, which must see the request as sent: a request with only unknown ids
  // gets an empty array, not the whole menu.
  ids = known_ids_once(ids);
  sd_bus_message* raw = nullptr;
  ORBILANE_SD_TRY(sd.sd_bus_message_new_method_return(m, &raw));
  const OwnedMessage reply(raw, {&sd});
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(raw, 'a', "(ia{sv})"));
  for (const std::int32_t id : ids) {
    ORBILANE_SD_TRY(sd.sd_bus_message_open_container(raw, 'r', "ia{sv}"));
    ORBILANE_SD_TRY(sd.sd_bus_message_append_basic(raw, 'i', &id));
    ORBILANE_SD_TRY(append_menu_properties(sd, raw, menu_properties(id, menu.content(), wanted)));
    ORBILANE_SD_TRY(sd.sd_bus_message_close_container(raw));
  }
  ORBILANE_SD_TRY(sd.sd_bus_message_close_container(raw));
  return sd.sd_bus_send(nullptr, raw, nullptr);
}

int get_property(sd_bus_message* m, void* userdata, sd_bus_error* error) {
  const DbusMenu& menu = menu_of(userdata);
  const sd::Library& sd = menu.sd;
  std::int32_t id = 0;
  const char* name = nullptr;
  ORBILANE_SD_TRY(sd.sd_bus_message_read(m, "is", &id, &name));
  const MenuProperties found = menu_properties(id, menu.content(), {name});
  if (found.empty()) return sd.sd_bus_error_set(error, INVALID_ARGS, "No such menu property");
  sd_bus_message* raw = nullptr;
  ORBILANE_SD_TRY(sd.sd_bus_message_new_method_return(m, &raw));
  const OwnedMessage reply(raw, {&sd});
  ORBILANE_SD_TRY(append_value(sd, raw, found.front().second));
  return sd.sd_bus_send(nullptr, raw, nullptr);
}

int event(sd_bus_message* m, void* userdata, sd_bus_error* error) {
  const DbusMenu& menu = menu_of(userdata);
  std::int32_t id = 0;
  const char* kind = nullptr;
  ORBILANE_SD_TRY(menu.sd.sd_bus_message_read(m, "is", &id, &kind));
  if (!is_menu_id(id)) return unknown_id(menu, error);
  // Other kinds of event get the same empty reply but do nothing. The callback runs before the
  // reply goes out.
  if (std::string_view(kind) == "clicked") menu.clicked(id);
  return menu.sd.sd_bus_reply_method_return(m, "");
}

// Each id counts once however often the group repeats it: one click on an
// entry, one mention among the unknown ids.
int event_group(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
  const DbusMenu& menu = menu_of(userdata);
  const sd::Library& sd = menu.sd;
  std::vector<std::int32_t> errors;
  std::vector<std::int32_t> clicked;
  ORBILANE_SD_TRY(sd.sd_bus_message_enter_container(m, 'a', "(isvu)"));
  int r = 0;
  while ((r = sd.sd_bus_message_enter_container(m, 'r', "isvu")) > 0) {
    std::int32_t id = 0;
    const char* kind = nullptr;
    ORBILANE_SD_TRY(sd.sd_bus_message_read(m, "is", &id, &kind));
    // The event's data and timestamp are unused, but sd-bus refuses to leave a struct with unread
    // members, so they must be skipped before the exit.
    ORBILANE_SD_TRY(sd.sd_bus_message_skip(m, "vu"));
    ORBILANE_SD_TRY(sd.sd_bus_message_exit_container(m));
    if (!is_menu_id(id)) {
      errors.push_back(id);
    } else if (std::string_view(kind) == "clicked") {
      clicked.push_back(id);
    }
  }
  ORBILANE_SD_TRY(r);
  ORBILANE_SD_TRY(sd.sd_bus_message_exit_container(m));
  // Clicks are held back until the whole array has been read, so a message that fails halfway
  // triggers none. Two clicks on one known id and two events for an unknown 99 give one clicked()
  // call and the reply [99].
  for (const std::int32_t id : known_ids_once(clicked)) menu.clicked(id);
  errors = unknown_ids_once(std::move(errors));
  sd_bus_message* raw = nullptr;
  ORBILANE_SD_TRY(sd.sd_bus_message_new_method_return(m, &raw));
  const OwnedMessage reply(raw, {&sd});
  ORBILANE_SD_TRY(append_ids(sd, raw, errors));
  return sd.sd_bus_send(nullptr, raw, nullptr);
}

// The menu is about to open: the program brings the ticker line up to date,
// and the change reaches the host as a property update a moment later. The
// answer is "no update needed" all the same, since the host could only read
// the old text again now.
int about_to_show(sd_bus_message* m, void* userdata, sd_bus_error* error) {
  const DbusMenu& menu = menu_of(userdata);
  std::int32_t id = 0;
  ORBILANE_SD_TRY(menu.sd.sd_bus_message_read(m, "i", &id));
  if (!is_menu_id(id)) return unknown_id(menu, error);
  if (id == MENU_ROOT) menu.opening();
  return menu.sd.sd_bus_reply_method_return(m, "b", 0);
}

int about_to_show_group(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
  const DbusMenu& menu = menu_of(userdata);
  const sd::Library& sd = menu.sd;
  std::vector<std::int32_t> ids;
  ORBILANE_SD_TRY(read_ids(sd, m, ids));
  // The search must come before the ids are moved into unknown_ids_once() below. A root listed
  // several times still calls opening() once.
  if (std::find(ids.begin(), ids.end(), MENU_ROOT) != ids.end()) menu.opening();
  sd_bus_message* raw = nullptr;
  ORBILANE_SD_TRY(sd.sd_bus_message_new_method_return(m, &raw));
  const OwnedMessage reply(raw, {&sd});
  // The first array lists entries needing an update and stays empty, as in about_to_show(); the
  // second lists the unknown ids. The signature aiai needs both.
  ORBILANE_SD_TRY(append_ids(sd, raw, {}));
  ORBILANE_SD_TRY(append_ids(sd, raw, unknown_ids_once(std::move(ids))));
  return sd.sd_bus_send(nullptr, raw, nullptr);
}

// Property getters only append the value to the reply that sd-bus has prepared; they neither
// create nor send a message as the method handlers do.
int get_version(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                void* userdata, sd_bus_error*) {
  return menu_of(userdata).sd.sd_bus_message_append(reply, "u", DBUSMENU_VERSION);
}

// TextDirection and Status: fixed words.
int get_word(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply,
             void* userdata, sd_bus_error*) {
  const char* word = std::string_view(property) == "TextDirection" ? "ltr" : "normal";
  return menu_of(userdata).sd.sd_bus_message_append(reply, "s", word);
}

int get_no_paths(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                 void* userdata, sd_bus_error*) {
  return menu_of(userdata).sd.sd_bus_message_append(reply, "as", 0);
}

// sd-bus compares a call's signature with the one given here before it calls the handler, so the
// reads in each handler must follow these strings. The constant flag tells clients that a
// property's value does not change.
const sd_bus_vtable MENU_VTABLE[] = {
    ORBILANE_SD_BUS_VTABLE_START,
    SD_BUS_PROPERTY("Version", "u", get_version, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("TextDirection", "s", get_word, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Status", "s", get_word, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconThemePath", "as", get_no_paths, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("GetLayout", "iias", "u(ia{sv}av)", get_layout, 0),
    SD_BUS_METHOD("GetGroupProperties", "aias", "a(ia{sv})", get_group_properties, 0),
    SD_BUS_METHOD("GetProperty", "is", "v", get_property, 0),
    SD_BUS_METHOD("Event", "isvu", "", event, 0),
    SD_BUS_METHOD("EventGroup", "a(isvu)", "ai", event_group, 0),
    SD_BUS_METHOD("AboutToShow", "i", "b", about_to_show, 0),
    SD_BUS_METHOD("AboutToShowGroup", "ai", "aiai", about_to_show_group, 0),
    SD_BUS_SIGNAL("ItemsPropertiesUpdated", "a(ia{sv})a(ias)", 0),
    SD_BUS_SIGNAL("LayoutUpdated", "ui", 0),
    SD_BUS_SIGNAL("ItemActivationRequested", "iu", 0),
    SD_BUS_VTABLE_END,
};

int send_properties_change(const sd::Library& sd, sd_bus* bus, std::int32_t id,
                           const MenuProperties& properties) {
  sd_bus_message* raw = nullptr;
  ORBILANE_SD_TRY(
      sd.sd_bus_message_new_signal(bus, &raw, MENU_PATH, MENU_INTERFACE, "ItemsPropertiesUpdated"));
  const OwnedMessage signal(raw, {&sd});
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(raw, 'a', "(ia{sv})"));
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(raw, 'r', "ia{sv}"));
  ORBILANE_SD_TRY(sd.sd_bus_message_append_basic(raw, 'i', &id));
  ORBILANE_SD_TRY(append_menu_properties(sd, raw, properties));
  ORBILANE_SD_TRY(sd.sd_bus_message_close_container(raw));
  ORBILANE_SD_TRY(sd.sd_bus_message_close_container(raw));
  // The second array would name removed properties; it is empty here but must be there to complete
  // the signature.
  ORBILANE_SD_TRY(sd.sd_bus_message_append(raw, "a(ias)", 0));
  return sd.sd_bus_send(bus, raw, nullptr);
}

}  // namespace

// Each pair becomes a dict entry of name and variant, and an empty list gives an empty map. The
// layout, the group reply and the change signal share this.
int append_menu_properties(const sd::Library& sd, sd_bus_message* m,
                           const MenuProperties& properties) {
  ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'a', "{sv}"));
  for (const auto& [name, value] : properties) {
    ORBILANE_SD_TRY(sd.sd_bus_message_open_container(m, 'e', "sv"));
    ORBILANE_SD_TRY(sd.sd_bus_message_append_basic(m, 's', name.c_str()));
    ORBILANE_SD_TRY(append_value(sd, m, value));
    ORBILANE_SD_TRY(sd.sd_bus_message_close_container(m));
  }
  return sd.sd_bus_message_close_container(m);
}

// The library is kept as a reference and must outlive the menu. Only the labels are given; the
// ticker and check states start empty until the setters fill them.
DbusMenu::DbusMenu(const sd::Library& library, MenuLabels labels,
                   std::function<void(TrayMenuItem)> on_menu, std::function<void()> on_opening)
    : sd(library),
      content_{std::move(labels), {}, {}},
      on_menu_(std::move(on_menu)),
      on_opening_(std::move(on_opening)) {}

int DbusMenu::attach(sd_bus* bus) {
  // The null slot ties the registration to the bus, and `this` is stored as a bare pointer: the
  // menu must stay alive for as long as the bus can call it.
  return sd.sd_bus_add_object_vtable(bus, nullptr, MENU_PATH, MENU_INTERFACE, MENU_VTABLE, this);
}

void DbusMenu::set_ticker(sd_bus* bus, std::string text) {
  // Stored before changed() runs, since that reads the new text back from content_ to build the
  // signal.
  content_.ticker = std::move(text);
  changed(bus, TICKER_ENTRY_ID, {"label"});
}

void DbusMenu::set_checked(sd_bus* bus, TrayMenuItem item, bool checked) {
  content_.checked[static_cast<std::size_t>(item)] = checked;
  changed(bus, menu_id_of(item), {"toggle-state"});
}

void DbusMenu::set_label(sd_bus* bus, TrayMenuItem item, std::string label) {
  content_.labels[static_cast<std::size_t>(item)] = std::move(label);
  changed(bus, menu_id_of(item), {"label"});
}

void DbusMenu::changed(sd_bus* bus, std::int32_t id, const std::vector<std::string>& properties) {
  // Raised even without a bus, so a later GetLayout carries a revision that counts the changes
  // made before. Starting from 1, the first change gives 2.
  ++revision_;
  if (!bus) return;
  // A host that missed either signal reads the new layout when it next
  // opens the menu; nothing more can be done from here.
  send_properties_change(sd, bus, id, menu_properties(id, content_, properties));
  sd.sd_bus_emit_signal(bus, MENU_PATH, MENU_INTERFACE, "LayoutUpdated", "ui", revision_,
                        MENU_ROOT);
}

// An id that belongs to no item is ignored here, so handlers may pass any known id. The callback
// is tested first because calling an empty std::function throws.
void DbusMenu::clicked(std::int32_t id) const {
  const auto item = menu_item_of(id);
  if (item && on_menu_) on_menu_(*item);
}

}  // namespace orbilane::sni
