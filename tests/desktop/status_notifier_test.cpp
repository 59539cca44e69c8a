// The status item on a real session bus: a private dbus-daemon per test and a
// stand-in panel that registers items and calls them as panels do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_fixture.h"
#include "app/frame_loop.h"
#include "desktop/panel_host.h"
#include "platform/fake/captured_log.h"
#include "platform/notifier.h"
#include "platform/status_item.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::at;
using ::testing::ElementsAre;
using testing::MenuNode;
using testing::PanelHost;
using testing::PrivateBus;

const UtcDateTime START = at(2026, 3, 5, 15, 0);

// Two pixels, RGBA: opaque red and a half-transparent blue-grey.
constexpr std::array<std::uint8_t, 8> WIDE_PIXELS{0xFF, 0x00, 0x00, 0xFF, 0x10, 0x20, 0x30, 0x80};
constexpr std::array<std::uint8_t, 4> SQUARE_PIXELS{0x00, 0xFF, 0x00, 0xFF};

std::string item_name() {
  return "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
}

// Keeps the process's session-bus settings as they were.
class SessionEnvironment {
 public:
  SessionEnvironment() {
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
      if (const char* value = getenv(NAMES[i])) saved_[i] = value;
    }
  }
  ~SessionEnvironment() {
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
      if (saved_[i]) {
        setenv(NAMES[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(NAMES[i]);
      }
    }
  }

 private:
  static constexpr std::array<const char*, 2> NAMES{"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
  std::array<std::optional<std::string>, 2> saved_;
};

AppSettings settings_without_launch_at_login() {
  AppSettings settings = default_settings();
  settings.launch_at_login = false;
  return settings;
}

// An application state whose status item is the real one: its sinks feed
// the state's queues, as the program's do, and count what arrived.
struct LiveApp {
  AppFixture f{START};
  AppState state = f.make(settings_without_launch_at_login(), false);
  std::atomic<int> arrived{0};
  std::unique_ptr<StatusItem> item;

  LiveApp() {
    item = create_system_status_item(
        tray_menu_labels(), TrayEventSinks{[this, queue = state.tray_events](TrayEvent e) {
                                             queue->push(e);
                                             ++arrived;
                                           },
                                           [this, queue = state.menu_events](TrayMenuItem i) {
                                             queue->push(i);
                                             ++arrived;
                                           }});
    state.status_item = item.get();
    item->set_menu_checked(TrayMenuItem::launch_at_login, state.settings.launch_at_login);
    update_ticker(state, START, true);
  }
};

void push_known_icon(StatusItem& item) {
  const RgbaImageView wide{2, 1, WIDE_PIXELS};
  const std::array<RgbaImageView, 1> squares{RgbaImageView{1, 1, SQUARE_PIXELS}};
  ASSERT_TRUE(item.set_icon(wide, squares));
}

class OnPrivateBus : public ::testing::Test {
 protected:
  SessionEnvironment environment;
  PrivateBus bus;
  PanelHost host{bus.address()};

  void SetUp() override { bus.use_as_session_bus(); }

  bool registered_times(std::size_t n) {
    return host.wait_for([&] { return host.registered.size() >= n; });
  }
};

TEST_F(OnPrivateBus, RegistersWithTheWatcherAndPublishesEveryProperty) {
  host.become_watcher();
  std::unique_ptr<StatusItem> item = create_system_status_item(tray_menu_labels(), {});
  ASSERT_TRUE(item);
  item->set_tooltip("☉-6:12 To 7:15", "12 min left in Mars Sub-Hora\n40 min left in Sun Hora");
  item->set_label("☉-6:12 To 7:15");
  push_known_icon(*item);
  item->set_title("");

  // By the object path: the watcher knows the item by its connection.
  ASSERT_TRUE(registered_times(1));
  EXPECT_THAT(host.registered, ElementsAre("/StatusNotifierItem"));
  EXPECT_TRUE(host.wait_for([&] { return item->hosted(); }));

  const std::string name = item_name();
  const std::vector<std::pair<const char*, std::string>> texts{
      {"Category", "ApplicationStatus"},
      {"Id", "orbilane"},
      {"Title", "Orbilane"},
      {"Status", "Active"},
      {"IconName", ""},
      {"XAyatanaLabel", "☉-6:12 To 7:15"},
      {"XAyatanaLabelGuide", "☉-6:12 To 7:15"},
  };
  for (const auto& [property, expected] : texts) {
    EXPECT_EQ(host.text_property(name, property), expected) << property;
  }
  EXPECT_FALSE(host.bool_property(name, "ItemIsMenu"));
  EXPECT_EQ(host.path_property(name, "Menu"), "/MenuBar");
  EXPECT_EQ(host.tooltip(name),
            std::make_tuple(std::string(), std::size_t{0}, std::string("☉-6:12 To 7:15"),
                            std::string("12 min left in Mars Sub-Hora\n40 min left in Sun Hora")));

  const auto pixmaps = host.icon_pixmaps(name);
  ASSERT_EQ(pixmaps.size(), 2u);
  EXPECT_EQ(pixmaps[0].width, 2);
  EXPECT_EQ(pixmaps[0].height, 1);
  // ARGB32 in network byte order: A, R, G, B; alpha not premultiplied.
  EXPECT_THAT(pixmaps[0].bytes, ElementsAre(0xFF, 0xFF, 0x00, 0x00, 0x80, 0x10, 0x20, 0x30));
  EXPECT_EQ(pixmaps[1].width, 1);
  EXPECT_THAT(pixmaps[1].bytes, ElementsAre(0xFF, 0x00, 0xFF, 0x00));
}

TEST_F(OnPrivateBus, ChangesReachTheHostAndRepeatsStayQuiet) {
  host.become_watcher();
  std::unique_ptr<StatusItem> item = create_system_status_item(tray_menu_labels(), {});
  push_known_icon(*item);
  ASSERT_TRUE(registered_times(1));
  const std::string name = item_name();

  item->set_tooltip("new title", "new tooltip");
  item->set_label("new label");
  const std::array<std::uint8_t, 4> blue{0x00, 0x00, 0xFF, 0xFF};
  ASSERT_TRUE(item->set_icon({1, 1, blue}, {}));
  ASSERT_TRUE(host.wait_for([&] { return host.signals.size() >= 6; }));
  // The icon is only invalidated: hosts read its pixels when they want them.
  EXPECT_THAT(host.signals,
              ElementsAre("NewToolTip", "PropertiesChanged(ToolTip)", "XAyatanaNewLabel",
                          "PropertiesChanged(XAyatanaLabel,XAyatanaLabelGuide)", "NewIcon",
                          "PropertiesChanged(IconPixmap)"));
  EXPECT_EQ(std::get<3>(host.tooltip(name)), "new tooltip");
  EXPECT_EQ(host.text_property(name, "XAyatanaLabel"), "new label");
  EXPECT_THAT(host.icon_pixmaps(name).at(0).bytes, ElementsAre(0xFF, 0x00, 0x00, 0xFF));

  // The same values again send nothing; a new title after them shows that
  // nothing was waiting in between.
  item->set_tooltip("new title", "new tooltip");
  item->set_label("new label");
  ASSERT_TRUE(item->set_icon({1, 1, blue}, {}));
  item->set_title("fallback text");
  ASSERT_TRUE(host.wait_for([&] { return host.signals.size() >= 8; }));
  EXPECT_THAT(std::vector(host.signals.begin() + 6, host.signals.end()),
              ElementsAre("NewTitle", "PropertiesChanged(Title)"));
  EXPECT_EQ(host.text_property(name, "Title"), "fallback text");
}

TEST_F(OnPrivateBus, LeftClickReachesTheFrameLoopAndOpensTheDayPage) {
  host.become_watcher();
  LiveApp app;
  ASSERT_TRUE(host.wait_for([&] { return app.item->hosted(); }));
  app.state.page = Page::about;
  hide_details_window(app.state);
  ASSERT_TRUE(host.call_item(item_name(), "Activate"));
  ASSERT_TRUE(host.wait_for([&] { return app.arrived > 0; }));
  begin_frame(app.state, false);
  EXPECT_EQ(app.state.page, Page::schedule);
  EXPECT_TRUE(app.state.window_visible);
  EXPECT_THAT(app.f.window.calls, ElementsAre("lower", "raise"));

  // A bar that draws no menu asks the item for one: the day page opens with
  // the window's menu.
  for (const char* method : {"ContextMenu", "SecondaryActivate"}) {
    const int before = app.arrived;
    hide_details_window(app.state);
    app.state.page = Page::about;
    app.state.open_window_menu = false;
    ASSERT_TRUE(host.call_item(item_name(), method));
    ASSERT_TRUE(host.wait_for([&] { return app.arrived > before; }));
    begin_frame(app.state, false);
    EXPECT_EQ(app.state.page, Page::schedule) << method;
    EXPECT_TRUE(app.state.window_visible) << method;
    EXPECT_TRUE(app.state.open_window_menu) << method;
  }
}

TEST_F(OnPrivateBus, MenuHasTheTickerLineSevenItemsAndThreeSeparators) {
  host.become_watcher();
  LiveApp app;
  ASSERT_TRUE(registered_times(1));
  const std::string name = item_name();

  const auto [revision, root] = host.layout(name, 0, -1);
  EXPECT_GT(revision, 0u);
  std::vector<std::string> entries;
  for (const MenuNode& node : root.children) {
    entries.push_back(node.type == "separator" ? "-" : node.label);
  }
  ASSERT_EQ(entries.size(), 12u);
  EXPECT_THAT(entries[0], ::testing::StartsWith(app.state.ticker_title + " ("));
  EXPECT_THAT(entries[0], ::testing::HasSubstr(" min left in "));
  EXPECT_FALSE(root.children[0].enabled);
  EXPECT_THAT(std::vector(entries.begin() + 1, entries.end()),
              ElementsAre("-", "Open Details Panel", "Copy Ticker Text", "-", "Settings...",
                          "Check for Updates...", "About Orbilane...", "Launch at Login",
                          "Pause Alerts for 1 Hour", "-", "Quit Orbilane"));
  EXPECT_TRUE(root.children[2].enabled);
  EXPECT_EQ(root.children[8].toggle_type, "checkmark");
  EXPECT_EQ(root.children[8].toggle_state, 0);
  EXPECT_EQ(root.children[2].toggle_state, std::nullopt);

  // Depth 0: the root alone; one entry as the parent: that entry alone.
  EXPECT_TRUE(host.layout(name, 0, 0).second.children.empty());
  EXPECT_EQ(host.layout(name, 9, -1).second.label, "Quit Orbilane");
  EXPECT_EQ(host.layout(name, 42, -1).first, 0u);  // an error reply

  EXPECT_EQ(host.menu_text_property(name, 4, "label"), "Settings...");
  EXPECT_EQ(host.menu_text_property(name, 3, "type"), "separator");
  EXPECT_EQ(host.menu_text_property(name, 4, "no-such-property"), std::nullopt);
  // Hovering is no click; an unknown id comes back as an error.
  EXPECT_THAT(host.menu_event_group(name, {1, 77}), ElementsAre(77));
  EXPECT_EQ(app.arrived, 0);
}

TEST_F(OnPrivateBus, LaunchAtLoginFromTheMenuFlipsItsCheckMarkWithANewRevision) {
  host.become_watcher();
  LiveApp app;
  ASSERT_TRUE(registered_times(1));
  const std::string name = item_name();
  const std::uint32_t before = host.layout(name, 0, -1).first;

  ASSERT_TRUE(host.menu_event(name, 7, "clicked"));
  ASSERT_TRUE(host.wait_for([&] { return app.arrived > 0; }));
  begin_frame(app.state, false);
  EXPECT_TRUE(app.state.settings.launch_at_login);
  // The start's own updates may still be on their way: the check mark
  // itself is waited for, then the signal that announced its revision.
  ASSERT_TRUE(host.wait_for(
      [&] { return host.layout(name, 0, -1).second.children.at(8).toggle_state == 1; }));
  const auto [revision, root] = host.layout(name, 0, -1);
  EXPECT_GT(revision, before);
  EXPECT_EQ(root.children.at(8).label, "Launch at Login");
  EXPECT_TRUE(host.wait_for(
      [&] { return !host.layout_revisions.empty() && host.layout_revisions.back() == revision; }));
  EXPECT_THAT(host.signals, ::testing::Contains("ItemsPropertiesUpdated"));
}

TEST_F(OnPrivateBus, QuitFromTheMenuEndsTheLoopAndTheNameLeavesTheBus) {
  host.become_watcher();
  LiveApp app;
  ASSERT_TRUE(registered_times(1));
  ASSERT_TRUE(host.name_has_owner(item_name()));
  ASSERT_TRUE(host.menu_event(item_name(), 9, "clicked"));
  ASSERT_TRUE(host.wait_for([&] { return app.arrived > 0; }));
  ASSERT_EQ(begin_frame(app.state, false), FrameOutcome::quit);
  app.state.status_item = nullptr;
  app.item.reset();
  EXPECT_TRUE(host.wait_for([&] { return !host.name_has_owner(item_name()); }));
}

TEST_F(OnPrivateBus, WithoutAWatcherTheItemWaitsAndRegistersWhenOneAppears) {
  LiveApp app;
  // The name is taken at once; nobody hosts the item yet, so hiding the
  // window minimises it.
  ASSERT_TRUE(host.wait_for([&] { return host.name_has_owner(item_name()); }));
  EXPECT_FALSE(app.item->hosted());
  hide_details_window(app.state);
  EXPECT_THAT(app.f.window.calls, ElementsAre("minimise"));

  auto watcher = std::make_unique<PanelHost>(bus.address());
  watcher->become_watcher();
  ASSERT_TRUE(watcher->wait_for([&] { return !watcher->registered.empty(); }));
  EXPECT_TRUE(host.wait_for([&] { return app.item->hosted(); }));

  // The panel restarts: its watcher goes and a new one comes.
  watcher.reset();
  EXPECT_TRUE(host.wait_for([&] { return !app.item->hosted(); }));
  watcher = std::make_unique<PanelHost>(bus.address());
  watcher->become_watcher();
  ASSERT_TRUE(watcher->wait_for([&] { return !watcher->registered.empty(); }));
  EXPECT_THAT(watcher->registered, ElementsAre("/StatusNotifierItem"));
  EXPECT_TRUE(host.wait_for([&] { return app.item->hosted(); }));
}

TEST_F(OnPrivateBus, AWatcherThatServesAfterTakingItsNameGetsTheItemWhenItsHostArrives) {
  LiveApp app;
  ASSERT_TRUE(host.wait_for([&] { return host.name_has_owner(item_name()); }));
  host.take_watcher_name();
  ASSERT_TRUE(host.wait_for([&] { return host.registration_attempts == 1; }));
  EXPECT_TRUE(host.registered.empty());
  host.serve_watcher_and_announce_host();
  ASSERT_TRUE(registered_times(1));
  EXPECT_TRUE(host.wait_for([&] { return app.item->hosted(); }));
}

TEST_F(OnPrivateBus, OpeningTheMenuBringsItsTickerLineUpToDate) {
  host.become_watcher();
  LiveApp app;
  ASSERT_TRUE(registered_times(1));
  const std::string name = item_name();
  const std::string first = host.layout(name, 0, -1).second.children.at(0).label;

  // Minutes later the menu opens before the loop's own wake-up came.
  app.f.go_to(add_seconds(START, 150));
  ASSERT_TRUE(host.menu_about_to_show(name, 0));
  ASSERT_TRUE(host.wait_for([&] { return app.arrived > 0; }));
  const auto events = app.state.tray_events->drain();
  EXPECT_THAT(events, ElementsAre(TrayEvent{TrayButton::right, TrayClickKind::menu_opening}));
  for (const TrayEvent& event : events) app.state.tray_events->push(event);
  begin_frame(app.state, false);
  // The host hears of the new line; signals of the item's start may still
  // be on their way, so it is the line itself that is waited for.
  EXPECT_TRUE(
      host.wait_for([&] { return host.layout(name, 0, -1).second.children.at(0).label != first; }));
  EXPECT_TRUE(host.wait_for([&] {
    return std::find(host.signals.begin(), host.signals.end(), "ItemsPropertiesUpdated") !=
           host.signals.end();
  }));
  EXPECT_FALSE(app.state.open_window_menu);
}

TEST_F(OnPrivateBus, AWatcherThatRefusesAPathGetsTheBusName) {
  host.refuse_paths = true;
  host.become_watcher();
  LiveApp app;
  ASSERT_TRUE(registered_times(1));
  EXPECT_THAT(host.registered, ElementsAre(item_name()));
  EXPECT_TRUE(host.wait_for([&] { return app.item->hosted(); }));
}

// GNOME's extension was seen to let the item go a moment after taking it;
// the item registers again when the watcher names it, and only then.
TEST_F(OnPrivateBus, AnItemTheWatcherLetGoRegistersAgain) {
  host.become_watcher();
  LiveApp app;
  ASSERT_TRUE(registered_times(1));
  const std::string connection = host.registered_senders.at(0);
  // Another item, even one whose connection name begins like ours.
  host.announce_unregistered(":1.999/StatusNotifierItem");
  host.announce_unregistered(connection + "0@/StatusNotifierItem");
  // This item, as KDE, GNOME's extension and a name-based watcher say it.
  std::size_t times = 1;
  for (const std::string& said :
       {connection + "/StatusNotifierItem", connection + "@/StatusNotifierItem", item_name()}) {
    host.announce_unregistered(said);
    ASSERT_TRUE(registered_times(++times)) << said;
    EXPECT_TRUE(host.wait_for([&] { return app.item->hosted(); })) << said;
  }
  EXPECT_EQ(host.registration_attempts, 4);
}

// One call naming an entry 700,000 times once made a reply past the bus's
// message limit, and the bus closed the item's connection for good.
TEST_F(OnPrivateBus, AGroupRequestRepeatingAnIdIsAnsweredOnce) {
  host.become_watcher();
  LiveApp app;
  ASSERT_TRUE(registered_times(1));
  const auto answered = host.group_properties_ids(item_name(), 1, 700000);
  ASSERT_TRUE(answered);
  EXPECT_THAT(*answered, ElementsAre(1));
  EXPECT_THAT(host.group_properties_ids(item_name(), 4242, 3), ::testing::Optional(ElementsAre()));
  EXPECT_TRUE(host.name_has_owner(item_name()));
  EXPECT_TRUE(app.item->hosted());
}

TEST_F(OnPrivateBus, ALostBusIsOpenedAgainAndTheItemRegistersAgain) {
  host.become_watcher();
  LiveApp app;
  ASSERT_TRUE(registered_times(1));
  bus.restart();
  PanelHost panel(bus.address());
  panel.become_watcher();
  ASSERT_TRUE(panel.wait_for([&] { return !panel.registered.empty(); }));
  EXPECT_TRUE(panel.wait_for([&] { return app.item->hosted(); }));
  EXPECT_TRUE(panel.name_has_owner(item_name()));
}

// A bus that cannot be reached or never answers: the item exists, nothing
// waits for the bus, the frame loop runs on and hiding minimises the
// window.
void expect_window_only(LiveApp& app) {
  ASSERT_TRUE(app.item);
  for (int i = 0; i < 50; ++i) {
    app.item->set_tooltip("ticker", "tooltip " + std::to_string(i));
    app.f.go_to(add_seconds(START, 60 * i));
    EXPECT_EQ(begin_frame(app.state, false), FrameOutcome::keep_running);
  }
  EXPECT_FALSE(app.item->hosted());
  hide_details_window(app.state);
  EXPECT_THAT(app.f.window.calls, ElementsAre("minimise"));
}

TEST(StatusNotifierWithoutABus, NoSessionBusAtAll) {
  SessionEnvironment environment;
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  LiveApp app;
  expect_window_only(app);
}

// Notifications ride on the item's connection: without a bus they are lost,
// said once in the log, and the item carries on.
TEST(StatusNotifierWithoutABus, NotificationsAreLostWithOneLineInTheLog) {
  SessionEnvironment environment;
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  CapturedLog log;
  std::unique_ptr<StatusItem> item = create_system_status_item(tray_menu_labels(), {});
  ASSERT_TRUE(item);
  Notifier* notifier = notifier_of(item.get());
  ASSERT_NE(notifier, nullptr);
  const auto said = [&] {
    const auto lines = log.lines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("A desktop notification was not shown: no session bus") != std::string::npos;
    });
  };
  for (int i = 0; i < 3; ++i)
    notifier->notify({"rahu_kalam", "Rahu Kalam in 10 min", "", 0, 0, {}});
  for (int i = 0; i < 500 && said() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  item->set_title("still here");
  item.reset();  // the bus thread has done all it was given
  EXPECT_EQ(said(), 1);
  EXPECT_EQ(notifier_of(nullptr), nullptr);
}

TEST(StatusNotifierWithoutABus, AnAddressWithNoSocketBehindIt) {
  SessionEnvironment environment;
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  LiveApp app;
  expect_window_only(app);
}

TEST(StatusNotifierWithoutABus, ABusThatAcceptsButNeverAnswers) {
  SessionEnvironment environment;
  testing::SilentSocket silent;
  setenv("DBUS_SESSION_BUS_ADDRESS", silent.address().c_str(), 1);
  LiveApp app;
  expect_window_only(app);
  app.state.status_item = nullptr;
  app.item.reset();  // and ends without waiting for the bus
}

}  // namespace
}  // namespace orbilane
