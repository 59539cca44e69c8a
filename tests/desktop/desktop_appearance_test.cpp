// The desktop's colour scheme read from a stand-in XDG desktop portal on a
// private session bus: the first answer, then the change signal live.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <systemd/sd-bus.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "desktop/panel_host.h"
#include "platform/desktop_appearance.h"

namespace orbilane {
namespace {

using testing::PrivateBus;

constexpr const char* PATH = "/org/freedesktop/portal/desktop";
constexpr const char* INTERFACE = "org.freedesktop.portal.Settings";
constexpr std::string_view APPEARANCE = "org.freedesktop.appearance";
constexpr std::string_view KEY = "color-scheme";

// The Settings interface of a portal: Read answers the colour scheme, in the
// nesting of portals before version 2 (a variant in a variant) or after,
// and SettingChanged announces a new one.
class PortalStandIn {
 public:
  PortalStandIn(const std::string& address, std::uint32_t scheme, bool nested)
      : scheme_(scheme), nested_(nested) {
    sd_bus_new(&bus_);
    sd_bus_set_address(bus_, address.c_str());
    sd_bus_set_bus_client(bus_, 1);
    sd_bus_start(bus_);
    sd_bus_add_object_vtable(bus_, nullptr, PATH, INTERFACE, VTABLE, this);
    EXPECT_GE(sd_bus_request_name(bus_, "org.freedesktop.portal.Desktop", 0), 0);
    thread_ = std::thread([this] { serve(); });
  }
  ~PortalStandIn() {
    quit_ = true;
    thread_.join();
    sd_bus_flush_close_unref(bus_);
  }

  void change(std::string_view name_space, std::string_view key, std::uint32_t value) {
    std::lock_guard lock(mutex_);
    sd_bus_emit_signal(bus_, PATH, INTERFACE, "SettingChanged", "ssv",
                       std::string(name_space).c_str(), std::string(key).c_str(), "u", value);
    sd_bus_flush(bus_);
  }

 private:
  void serve() {
    while (!quit_) {
      {
        std::lock_guard lock(mutex_);
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
      }
      // Short polls, so that the destructor's flag is seen.
      pollfd fd{sd_bus_get_fd(bus_), static_cast<short>(sd_bus_get_events(bus_)), 0};
      poll(&fd, 1, 20);
    }
  }

  static int read(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    const auto& self = *static_cast<PortalStandIn*>(userdata);
    const char* name_space = nullptr;
    const char* key = nullptr;
    if (sd_bus_message_read(m, "ss", &name_space, &key) < 0) return -EINVAL;
    if (name_space != APPEARANCE || key != KEY) {
      return sd_bus_error_set(error, "org.freedesktop.portal.Error.NotFound", "no such setting");
    }
    return self.nested_ ? sd_bus_reply_method_return(m, "v", "v", "u", self.scheme_)
                        : sd_bus_reply_method_return(m, "v", "u", self.scheme_);
  }

  static constexpr sd_bus_vtable VTABLE[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Read", "ss", "v", read, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_SIGNAL("SettingChanged", "ssv", 0),
      SD_BUS_VTABLE_END,
  };

  sd_bus* bus_ = nullptr;
  std::uint32_t scheme_;
  bool nested_;
  std::mutex mutex_;
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

// Counts the appearance's change notices and lets the test wait for one.
struct Notices {
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;

  void note() {
    {
      std::lock_guard lock(mutex);
      ++count;
    }
    arrived.notify_all();
  }
  // Waits for the n-th notice; false after a generous while without it.
  bool wait_for(int n) {
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, std::chrono::seconds(20), [&] { return count >= n; });
  }
};

// Keeps the process's session-bus address as it was.
class SessionBusAddress {
 public:
  SessionBusAddress() {
    if (const char* value = getenv("DBUS_SESSION_BUS_ADDRESS")) saved_ = value;
  }
  ~SessionBusAddress() {
    if (saved_) {
      setenv("DBUS_SESSION_BUS_ADDRESS", saved_->c_str(), 1);
    } else {
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
  }

 private:
  std::optional<std::string> saved_;
};

TEST(DesktopAppearance, ReadsThePortalsSchemeInEitherNestingAndFollowsItsChanges) {
  for (const bool nested : {true, false}) {
    const SessionBusAddress keep;
    const PrivateBus bus;
    bus.use_as_session_bus();
    PortalStandIn portal(bus.address(), 1, nested);
    Notices notices;
    const auto appearance = system_desktop_appearance([&] { notices.note(); });
    ASSERT_TRUE(notices.wait_for(1)) << "nested " << nested;
    EXPECT_EQ(appearance->colour_scheme(), ColourScheme::dark);
    // Another setting of the namespace changes nothing; the next notice is
    // the scheme's.
    portal.change(APPEARANCE, "accent-color", 0);
    portal.change(APPEARANCE, KEY, 2);
    ASSERT_TRUE(notices.wait_for(2));
    EXPECT_EQ(appearance->colour_scheme(), ColourScheme::light);
    portal.change(APPEARANCE, KEY, 1);
    ASSERT_TRUE(notices.wait_for(3));
    EXPECT_EQ(appearance->colour_scheme(), ColourScheme::dark);
    portal.change(APPEARANCE, KEY, 0);  // no preference
    ASSERT_TRUE(notices.wait_for(4));
    EXPECT_EQ(appearance->colour_scheme(), ColourScheme::light);
    EXPECT_EQ(notices.count, 4);
  }
}

TEST(DesktopAppearance, IsLightWithoutAPortalOrWithoutABus) {
  const SessionBusAddress keep;
  {
    const PrivateBus bus;
    bus.use_as_session_bus();
    const auto appearance = system_desktop_appearance([] {});
    EXPECT_EQ(appearance->colour_scheme(), ColourScheme::light);
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  const auto appearance = system_desktop_appearance([] {});
  EXPECT_EQ(appearance->colour_scheme(), ColourScheme::light);
}

}  // namespace
}  // namespace orbilane
