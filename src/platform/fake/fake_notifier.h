// A notifier for tests: keeps every notification it was given.
#pragma once

#include <vector>

#include "platform/notifier.h"

namespace orbilane {

class FakeNotifier final : public Notifier {
 public:
  std::vector<DesktopNotification> sent;

  void notify(DesktopNotification notification) override {
    sent.push_back(std::move(notification));
  }
};

}  // namespace orbilane
