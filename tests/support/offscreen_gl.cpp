/*
 * Draws a headless GUI's ImGui frames with an OpenGL context that has no surface, then copies the
 * pixels into a PixelBuffer. `create` builds `Gl` in two steps, context and then framebuffer,
 * before it starts ImGui's renderer; a step that fails returns its message. `render` and the
 * destructor first make both the OpenGL context and the GUI's ImGui context current, because the
 * calls after them act on whichever is current. `render_view_offscreen` shows the whole order:
 * create, run the frames, render.
 */
#include "support/offscreen_gl.h"

#define GL_GLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "icon/png.h"
#include "platform/atomic_file.h"
#include "support/resident_libraries.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace orbilane::testing {

namespace {

// Mesa keeps a few small blocks after eglTerminate, allocated from frames
// without frame pointers, so no suppression can name them. What the driver
// allocates while it serves these calls is not ours to check for leaks.
#if defined(__SANITIZE_ADDRESS__)
using DriverAllocationsUnchecked = __lsan::ScopedDisabler;
#else
struct [[maybe_unused]] DriverAllocationsUnchecked {};
#endif

// A config is only a formality without surfaces; Mesa also takes none.
EGLConfig choose_config(EGLDisplay display) {
  const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                               EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // The call can succeed with no match, so `count` is tested as well as the result.
  if (eglChooseConfig(display, attributes, &config, 1, &count) == EGL_TRUE && count == 1) {
    return config;
  }
  return EGL_NO_CONFIG_KHR;
}

}  // namespace

// The EGL context and the framebuffer it draws into; releases them in
// reverse order of making, whatever step failed.
struct OffscreenGl::Gl {
  // These starting values mean "not made yet"; the destructor tests each one to know how far the
  // making got.
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GLuint framebuffer = 0;
  GLuint colour = 0;
  // In pixels; `create` sets both before `make_framebuffer` reads them.
  int width = 0;
  int height = 0;

  std::optional<std::string> make_context();
  std::optional<std::string> make_framebuffer();

  bool make_current() const {
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
  }

  // Also runs after a failed `make_context` or `make_framebuffer`, so any handle may still hold
  // its starting value.
  ~Gl() {
    const DriverAllocationsUnchecked unchecked;
    // OpenGL objects can only be deleted while their context is current.
    if (context != EGL_NO_CONTEXT && make_current()) {
      if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
      if (colour != 0) glDeleteRenderbuffers(1, &colour);
      // EGL puts off destroying a context that is still current on a thread, so it is released
      // first.
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    if (display != EGL_NO_DISPLAY) eglTerminate(display);
    eglReleaseThread();
  }
};

// Each early return leaves the handles made so far in place for the destructor.
std::optional<std::string> OffscreenGl::Gl::make_context() {
  // An extension function, so it is looked up at run time and may be absent.
  const auto platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (platform_display == nullptr) return "EGL has no eglGetPlatformDisplayEXT";
  display = platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0;
  EGLint minor = 0;
  if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
    // Without this the destructor would terminate a display that was never initialised.
    display = EGL_NO_DISPLAY;
    return "No surfaceless EGL display (Mesa's EGL_PLATFORM_SURFACELESS_MESA)";
  }
  // EGL starts each thread on OpenGL ES, and `eglCreateContext` makes a context for the API bound
  // at that moment, so this has to come first.
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) return "EGL cannot bind desktop OpenGL";
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  context = eglCreateContext(display, choose_config(display), EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) return "EGL cannot make an OpenGL 3.3 core context";
  if (!make_current()) return "EGL cannot make the OpenGL context current without a surface";
  return std::nullopt;
}

// Needs a current context and the final `width` and `height`. Leaves the new framebuffer bound.
std::optional<std::string> OffscreenGl::Gl::make_framebuffer() {
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  // Also catches an empty display: an attachment with a zero width or height is never complete, so
  // 0 x 0 ends here with a message.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    return "The offscreen framebuffer of " + std::to_string(width) + " x " +
           std::to_string(height) + " pixels is not complete";
  }
  return std::nullopt;
}

namespace {

// Takes one byte of 0xRRGGBB to the 0 to 1 range: for 0x2563EB, shift 16 gives 0x25, which is 37,
// and 37 / 255 is about 0.145.
constexpr float channel(std::uint32_t rgb, int shift) {
  return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f;
}

}  // namespace

std::variant<std::unique_ptr<OffscreenGl>, std::string> OffscreenGl::create(HeadlessGui& gui) {
  const DriverAllocationsUnchecked unchecked;
  // Owned here until the last line, so an early return releases whatever was made.
  auto gl = std::make_unique<Gl>();
  const ImGuiIO& io = gui.io();
  // As imgui_impl_opengl3 sizes its viewport.
  gl->width = static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x);
  // The cast drops a fraction: 101 units at scale 1.5 are 151.5 and give 151 pixels.
  gl->height = static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y);
  if (auto error = gl->make_context()) return *error;
  if (auto error = gl->make_framebuffer()) return *error;
  // The renderer keeps its state in the current ImGui context, so the GUI's must be set before the
  // renderer starts.
  ImGui::SetCurrentContext(gui.context());
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    return std::string("ImGui's OpenGL 3 renderer cannot start");
  }
  // Compiles the shaders and uploads the font atlas before the frames that
  // use its texture are built.
  ImGui_ImplOpenGL3_NewFrame();
  // Lists only what is loaded at the time of the call, so it comes after the driver has been
  // brought in.
  keep_loaded_libraries_resident();
  // The constructor is private, which `std::make_unique` could not reach.
  return std::unique_ptr<OffscreenGl>(new OffscreenGl(gui, std::move(gl)));
}

OffscreenGl::OffscreenGl(HeadlessGui& gui, std::unique_ptr<Gl> gl)
    : gui_(gui), gl_(std::move(gl)) {}

// The renderer deletes its own OpenGL objects here, so its shutdown needs the context alive; `gl_`
// is destroyed only after this body. `gui_` is a reference, so the GUI must outlive this object.
OffscreenGl::~OffscreenGl() {
  const DriverAllocationsUnchecked unchecked;
  gl_->make_current();
  ImGui::SetCurrentContext(gui_.context());
  ImGui_ImplOpenGL3_Shutdown();
}

PixelBuffer OffscreenGl::render(std::uint32_t background) {
  const DriverAllocationsUnchecked unchecked;
  gl_->make_current();
  ImGui::SetCurrentContext(gui_.context());
  glBindFramebuffer(GL_FRAMEBUFFER, gl_->framebuffer);
  glViewport(0, 0, gl_->width, gl_->height);
  glClearColor(channel(background, 16), channel(background, 8), channel(background, 0), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // There is no draw data before a first frame is finished; the picture is then plain background.
  if (ImDrawData* data = ImGui::GetDrawData()) ImGui_ImplOpenGL3_RenderDrawData(data);

  const auto width = static_cast<std::uint32_t>(gl_->width);
  const auto height = static_cast<std::uint32_t>(gl_->height);
  // OpenGL returns the lowest row first. Starting the product with a `std::size_t` keeps it from
  // overflowing 32 bits.
  std::vector<std::uint8_t> bottom_up(std::size_t{4} * width * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, gl_->width, gl_->height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  PixelBuffer image(width, height);
  const std::size_t row = std::size_t{4} * width;
  for (std::uint32_t y = 0; y < height; ++y) {
    // Flips the rows: with a height of 3, image row 0 comes from row 2 of the buffer and row 2
    // from row 0.
    std::memcpy(image.at(0, y), bottom_up.data() + (height - 1 - y) * row, row);
  }
  return image;
}

std::variant<PixelBuffer, std::string> render_view_offscreen(const HeadlessGui::View& view,
                                                             HeadlessGuiOptions options,
                                                             int frames) {
  // Declared before `renderer`, so it is destroyed after it, as the renderer's destructor still
  // uses the GUI's context.
  HeadlessGui gui(view, options);
  auto renderer = OffscreenGl::create(gui);
  if (auto* error = std::get_if<std::string>(&renderer)) return std::move(*error);
  gui.frame(frames);
  return std::get<std::unique_ptr<OffscreenGl>>(renderer)->render();
}

std::optional<std::string> write_png(const PixelBuffer& image, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> png = encode_png(image);
  // An empty result is taken as the encoder's failure, and nothing is written.
  if (png.empty()) return "Failed to encode " + path.string() + " as PNG";
  if (const Result<void> written = write_file_atomically(path, png); !written) {
    return "Failed to write " + path.string() + ": " + written.failure().message;
  }
  return std::nullopt;
}

std::uint32_t rgb_at(const PixelBuffer& image, std::uint32_t x, std::uint32_t y) {
  // Bytes lie in the order red, green, blue, alpha, and alpha is left out: 37, 99, 235 give
  // 0x2563EB.
  const std::uint8_t* p = image.at(x, y);
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

}  // namespace orbilane::testing
