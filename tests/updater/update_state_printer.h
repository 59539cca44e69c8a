// Readable UpdateState values in test failure messages.
#pragma once

#include <ostream>
#include <variant>

#include "updater/update_state.h"

namespace orbilane {

// Gives gtest a readable text for an UpdateState, so that a failed comparison shows which
// alternative is held and its data. std::visit picks the matching operator() of Printer; an
// alternative without one does not compile, so a new state needs an overload here.
// Argument-dependent lookup finds PrintTo, which therefore stays in the namespace of UpdateState.
inline void PrintTo(const UpdateState& state, std::ostream* os) {
  struct Printer {
    std::ostream& os;
    void operator()(const UpdateState::Idle&) const { os << "Idle"; }
    void operator()(const UpdateState::Checking&) const { os << "Checking"; }
    void operator()(const UpdateState::UpToDate& s) const { os << "UpToDate(" << s.version << ")"; }
    // Writes all the fields, since two values may differ in a single link.
    void operator()(const UpdateState::Available& s) const {
      os << "Available(" << s.info.version << ", published_at=" << s.info.published_at
         << ", notes=" << s.info.notes << ", " << s.info.macos_url << ", "
         << s.info.windows_setup_url << ", " << s.info.windows_portable_url << ")";
    }
    void operator()(const UpdateState::Downloading& s) const {
      os << "Downloading(" << s.version << ")";
    }
    void operator()(const UpdateState::Installing& s) const {
      os << "Installing(" << s.version << ")";
    }
    void operator()(const UpdateState::Failed& s) const { os << "Failed(" << s.message << ")"; }
  };
  std::visit(Printer{*os}, state.value);
}

}  // namespace orbilane
