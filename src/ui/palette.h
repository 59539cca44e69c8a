// The window's colours in both schemes. The views write every colour as the
// light look has it (0xRRGGBB); this table gives each its dark counterpart,
// and mends the few light ones that read too faintly on their backgrounds.
#pragma once

#include <cstdint>

#include "platform/desktop_appearance.h"

namespace orbilane::ui {

using Rgb = std::uint32_t;

// `rgb` as the scheme shows it. A colour the table does not list looks the
// same in both: the strokes of the toast and the banner, and the icons'
// yellows and red, which read on either background.
Rgb palette_colour(Rgb rgb, ColourScheme scheme);

}  // namespace orbilane::ui
