// A desktop whose light or dark preference a test sets.
#pragma once

#include "platform/desktop_appearance.h"

namespace orbilane {

class FakeDesktopAppearance final : public DesktopAppearance {
 public:
  ColourScheme colour_scheme() const override { return scheme; }

  ColourScheme scheme = ColourScheme::light;
};

}  // namespace orbilane
