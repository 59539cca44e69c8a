// Pictures of ImGui frames drawn by the real OpenGL 3 renderer without a
// display: an OpenGL 3.3 core context on Mesa's surfaceless EGL platform
// renders into a framebuffer object whose pixels are read back. The stock
// imgui_impl_opengl3 draws them, as it does on screen, and no X server is
// needed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "icon/pixel_buffer.h"
#include "support/headless_gui.h"

namespace orbilane::testing {

class OffscreenGl {
 public:
  // Draws `gui`'s frames at its display size times its content scale. Sets
  // up ImGui's OpenGL 3 backend on `gui`'s context and uploads the font
  // atlas, so make it before running the frames to render. Fails with a
  // message when there is no surfaceless EGL or no OpenGL 3.3.
  static std::variant<std::unique_ptr<OffscreenGl>, std::string> create(HeadlessGui& gui);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  // `gui`'s last frame over `background` (0xRRGGBB), rows top to bottom.
  PixelBuffer render(std::uint32_t background = 0xFFFFFF);

 private:
  struct Gl;
  OffscreenGl(HeadlessGui& gui, std::unique_ptr<Gl> gl);

  HeadlessGui& gui_;
  std::unique_ptr<Gl> gl_;
};

// One picture of `view`: a headless GUI with `options` runs `frames` frames
// (a new window settles its layout in the first two) and the last is drawn.
std::variant<PixelBuffer, std::string> render_view_offscreen(const HeadlessGui::View& view,
                                                             HeadlessGuiOptions options = {},
                                                             int frames = 3);

// Writes `image` as a PNG file, whole or not at all; the error otherwise.
std::optional<std::string> write_png(const PixelBuffer& image, const std::filesystem::path& path);

// One pixel as 0xRRGGBB.
std::uint32_t rgb_at(const PixelBuffer& image, std::uint32_t x, std::uint32_t y);

}  // namespace orbilane::testing
