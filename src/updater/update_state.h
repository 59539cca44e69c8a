// What the updater knows about newer releases, shared by the window, the
// checker thread, the check threads and the install thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace orbilane {

// A published release, as the product site's manifest or the release
// service describes it.
struct UpdateInfo {
  std::string version;
  std::string published_at;
  std::string notes;
  std::string macos_url;
  std::string windows_setup_url;
  std::string windows_portable_url;

  bool operator==(const UpdateInfo&) const = default;
};

struct UpdateState {
  struct Idle {
    bool operator==(const Idle&) const = default;
  };
  struct Checking {
    bool operator==(const Checking&) const = default;
  };
  struct UpToDate {
    std::string version;  // the running version
    bool operator==(const UpToDate&) const = default;
  };
  struct Available {
    UpdateInfo info;
    bool operator==(const Available&) const = default;
  };
  struct Downloading {
    std::string version;
    bool operator==(const Downloading&) const = default;
  };
  struct Installing {
    std::string version;
    bool operator==(const Installing&) const = default;
  };
  struct Failed {
    std::string message;
    bool operator==(const Failed&) const = default;
  };

  std::variant<Idle, Checking, UpToDate, Available, Downloading, Installing, Failed> value;

  template <class State>
  bool is() const {
    return std::holds_alternative<State>(value);
  }
  template <class State>
  const State* as() const {
    return std::get_if<State>(&value);
  }
  // Downloading or Installing: an installation owns the state.
  bool installing() const { return is<Downloading>() || is<Installing>(); }

  bool operator==(const UpdateState&) const = default;
};

// The one UpdateState of the process behind its mutex. The lock is held only
// to read or replace the state, never across a request or a sleep.
class SharedUpdateState {
 public:
  UpdateState get() const {
    std::lock_guard lock(mutex_);
    return state_;
  }
  void set(UpdateState next) {
    std::lock_guard lock(mutex_);
    state_ = std::move(next);
  }
  // Looks at the state and replaces it by what `change` returns (nothing
  // keeps it), as one step under the lock. Returns whether it was replaced.
  template <class Change>
  bool change_if(Change&& change) {
    std::lock_guard lock(mutex_);
    std::optional<UpdateState> next = change(std::as_const(state_));
    if (!next) return false;
    state_ = std::move(*next);
    return true;
  }

 private:
  mutable std::mutex mutex_;
  UpdateState state_;
};

// Asks the GUI toolkit to repaint every window; callable from any thread.
using RepaintRequest = std::function<void()>;

// Replaces the state, then asks for a repaint (when there is one to ask).
inline void set_and_repaint(SharedUpdateState& state, const RepaintRequest& repaint,
                            UpdateState next) {
  state.set(std::move(next));
  if (repaint) repaint();
}

inline void set_failed_and_repaint(SharedUpdateState& state, const RepaintRequest& repaint,
                                   std::string message) {
  set_and_repaint(state, repaint, {UpdateState::Failed{std::move(message)}});
}

// A new shared state, Idle.
inline std::shared_ptr<SharedUpdateState> make_update_state() {
  return std::make_shared<SharedUpdateState>();
}

}  // namespace orbilane
