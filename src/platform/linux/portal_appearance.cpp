// The desktop's colour scheme from the XDG desktop portal: GNOME, KDE Plasma,
// XFCE (with xdg-desktop-portal-gtk) and most others publish the user's
// light or dark choice there as `org.freedesktop.appearance` `color-scheme`.
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/desktop_appearance.h"
#include "platform/linux/sd_bus_library.h"
#include "platform/linux/sni_values.h"

namespace orbilane {
namespace {

constexpr const char* PORTAL_NAME = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
constexpr const char* SETTINGS_INTERFACE = "org.freedesktop.portal.Settings";
constexpr std::string_view APPEARANCE_NAMESPACE = "org.freedesktop.appearance";
constexpr std::string_view COLOR_SCHEME_KEY = "color-scheme";
// The bus applies this filter, so other settings' changes never wake the thread. It spells out the
// names above once more; both must change together.
constexpr const char* SETTING_CHANGED_MATCH =
    "type='signal',sender='org.freedesktop.portal.Desktop',"
    "path='/org/freedesktop/portal/desktop',interface='org.freedesktop.portal.Settings',"
    "member='SettingChanged',arg0='org.freedesktop.appearance',arg1='color-scheme'";

// sd-bus gives its deadlines in microseconds of CLOCK_MONOTONIC, which is what steady_clock reads
// on Linux; wait() needs both on one clock.
std::uint64_t monotonic_now_us() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// Reads the setting's value at the message's read position: a variant
// holding the number, or (from portals before version 2, whose Read wraps
// its answer once more) a variant holding that variant. Negative when the
// value is of another type.
int read_scheme_value(const sd::Library& sd, sd_bus_message* m, std::uint32_t& value) {
  // A variant of another type is refused without moving the read position, so it can be tried
  // again as "v". A doubly wrapped answer fails here, is entered as "v", and the recursive call
  // then reads the number inside.
  if (sd.sd_bus_message_enter_container(m, 'v', "u") < 0) {
    ORBILANE_SD_TRY(sd.sd_bus_message_enter_container(m, 'v', "v"));
    ORBILANE_SD_TRY(read_scheme_value(sd, m, value));
    return sd.sd_bus_message_exit_container(m);
  }
  ORBILANE_SD_TRY(sd.sd_bus_message_read(m, "u", &value));
  return sd.sd_bus_message_exit_container(m);
}

// Keeps the latest scheme in an atomic that other threads may read, while a thread of its own runs
// the bus connection from opening to closing. The Read reply and the change signal both end in
// store(). The object owns `wake_fd`, and `changed` is called on the bus thread, so it must not
// destroy this object: the destructor joins that thread.
class PortalAppearance final : public DesktopAppearance {
 public:
  PortalAppearance(const sd::Library& sd, std::function<void()> changed, int wake_fd)
      : sd_(sd), changed_(std::move(changed)), wake_fd_(wake_fd) {}

  ~PortalAppearance() override {
    // The flag is set before the write, so the thread finds it once poll() wakes. The descriptor
    // is closed only after the join, as the thread polls it until then.
    quit_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_fd_, &one, sizeof one);
    if (thread_.joinable()) thread_.join();
    close(wake_fd_);
  }

  void start() {
    thread_ = std::thread([this] { run(); });
  }

  ColourScheme colour_scheme() const override { return scheme_.load(); }

 private:
  void run() {
    pthread_setname_np(pthread_self(), "portal-theme");
    sd_bus* bus = nullptr;
    if (sd_.sd_bus_open_user(&bus) < 0) return;
    // The match goes first, so a change made while the answer to Read is on
    // its way is not missed.
    if (sd_.sd_bus_add_match_async(bus, nullptr, SETTING_CHANGED_MATCH, on_setting_changed, nullptr,
                                   this) < 0 ||
        ask(bus) < 0) {
      sd_.sd_bus_close_unref(bus);
      return;
    }
    // Processing comes before sleeping because it also sends the queued match and Read call. A bus
    // error ends the loop for good, and the last scheme known stays in force.
    while (!quit_ && drive(bus) && wait(bus)) {
    }
    sd_.sd_bus_close_unref(bus);
  }

  int ask(sd_bus* bus) {
    sd_bus_message* m = nullptr;
    ORBILANE_SD_TRY(sd_.sd_bus_message_new_method_call(bus, &m, PORTAL_NAME, PORTAL_PATH,
                                                       SETTINGS_INTERFACE, "Read"));
    int r =
        sd_.sd_bus_message_append(m, "ss", APPEARANCE_NAMESPACE.data(), COLOR_SCHEME_KEY.data());
    if (r >= 0) r = sd_.sd_bus_call_async(bus, nullptr, m, on_read_reply, this, 0);
    // The pending call holds its own reference, so ours is dropped whether or not the sending
    // worked.
    sd_.sd_bus_message_unref(m);
    return r;
  }

  bool drive(sd_bus* bus) {
    // One call handles at most one message; zero means nothing is left, and only then may the
    // thread sleep.
    while (true) {
      const int r = sd_.sd_bus_process(bus, nullptr);
      if (r < 0) return false;
      if (r == 0) return true;
    }
  }

  bool wait(sd_bus* bus) {
    const int fd = sd_.sd_bus_get_fd(bus);
    const int events = sd_.sd_bus_get_events(bus);
    std::uint64_t deadline = 0;
    if (fd < 0 || events < 0 || sd_.sd_bus_get_timeout(bus, &deadline) < 0) return false;
    // Nothing reads the eventfd, so once written it stays readable and a wake-up that comes before
    // poll() is not lost. The bus events are asked for anew each time, as they depend on whether
    // output is queued.
    pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {fd, static_cast<short>(events), 0}};
    const int ready = poll(fds, 2, sni::poll_timeout_ms(deadline, monotonic_now_us()));
    return ready >= 0 || errno == EINTR;
  }

  void store(std::uint32_t value) {
    const ColourScheme scheme = colour_scheme_of_portal_value(value);
    // The exchange yields the previous scheme, so repeated values stay silent. A first answer that
    // maps to light calls nothing either, because light is the starting value.
    if (scheme_.exchange(scheme) != scheme && changed_) changed_();
  }

  // A missing portal, or one without the setting, answers with an error:
  // the scheme stays light.
  static int on_read_reply(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& self = *static_cast<PortalAppearance*>(userdata);
    std::uint32_t value = 0;
    if (self.sd_.sd_bus_message_is_method_error(m, nullptr) == 0 &&
        read_scheme_value(self.sd_, m, value) >= 0) {
      self.store(value);
    }
    return 0;
  }

  static int on_setting_changed(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& self = *static_cast<PortalAppearance*>(userdata);
    const char* name_space = nullptr;
    const char* key = nullptr;
    std::uint32_t value = 0;
    // The order matters: the strings are compared only after a successful read has set them, and
    // the value follows them in the message.
    if (self.sd_.sd_bus_message_read(m, "ss", &name_space, &key) >= 0 &&
        name_space == APPEARANCE_NAMESPACE && key == COLOR_SCHEME_KEY &&
        read_scheme_value(self.sd_, m, value) >= 0) {
      self.store(value);
    }
    return 0;
  }

  const sd::Library& sd_;
  std::function<void()> changed_;
  int wake_fd_;
  std::atomic<ColourScheme> scheme_{ColourScheme::light};
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

// Takes over when the bus library, the eventfd or the thread cannot be had; `changed` is then
// never called.
class NoAppearance final : public DesktopAppearance {
 public:
  ColourScheme colour_scheme() const override { return ColourScheme::light; }
};

}  // namespace

std::unique_ptr<DesktopAppearance> system_desktop_appearance(std::function<void()> changed) {
  const sd::Library* sd = sd::library();
  const int wake_fd = sd ? eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
  if (wake_fd < 0) return std::make_unique<NoAppearance>();
  auto appearance = std::make_unique<PortalAppearance>(*sd, std::move(changed), wake_fd);
  try {
    appearance->start();
  } catch (const std::system_error&) {
    // The unstarted object is destroyed on the way out and closes the eventfd.
    return std::make_unique<NoAppearance>();
  }
  return appearance;
}

}  // namespace orbilane
