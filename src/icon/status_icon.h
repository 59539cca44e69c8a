// The status item's images: the whole ticker text drawn with coloured planet
// badges and a bold white active Sub-Hora, and the single-badge lord icon used
// when no text can be drawn.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "hora/planet.h"
#include "icon/font_set.h"
#include "icon/pixel_buffer.h"

namespace orbilane {

inline constexpr std::uint32_t TICKER_IMAGE_HEIGHT = 40;
inline constexpr std::uint32_t PLANET_ICON_SIZE = 32;

// Width from the text (at least 40) x 40 pixels; nothing when neither the
// regular nor the bold slot holds a font.
std::optional<PixelBuffer> render_ticker_image(std::string_view ticker_text, const FontSet& fonts);
std::optional<PixelBuffer> render_ticker_image(std::string_view ticker_text);

// A 32 x 32 transparent image with the planet's badge.
PixelBuffer planet_icon(Planet planet, const FontSet& fonts);
PixelBuffer planet_icon(Planet planet);

// The same badge drawn on a transparent side x side image, for panels that
// want a larger square icon than 32 pixels.
PixelBuffer planet_icon(Planet planet, std::uint32_t side, const FontSet& fonts);
PixelBuffer planet_icon(Planet planet, std::uint32_t side);

// The program's own icon, the Sun's badge (the status item's image before the
// day is known), at the sizes of the hicolor icon theme, which the installed
// icons and the window's icon both come from.
inline constexpr std::array<std::uint32_t, 9> PROGRAM_ICON_SIZES{16, 22,  24,  32, 48,
                                                                 64, 128, 256, 512};
PixelBuffer program_icon(std::uint32_t side);

}  // namespace orbilane
