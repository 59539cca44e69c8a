/*
 * Plays the user of a view in memory: input is written into ImGui's io, whole frames are run so
 * that the view reacts, and the resulting draw data is read back as text and shapes. Clicking by
 * label closes that loop, since it searches the last frame for the text and feeds its centre back
 * in as a mouse position. Each object has its own context, made current before ImGui is used, so
 * several can live side by side. The font cache and the current context are shared by the whole
 * process, so keep all use on one thread.
 */
#include "support/headless_gui.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "platform/font_lookup.h"
#include "ui/details_window.h"
#include "ui/theme.h"

namespace orbilane::testing {
namespace {

// The window's fonts, built once per content scale and shared by every
// context of the process (a build takes tens of milliseconds).
struct SharedFonts {
  ImFontAtlas atlas;
  WindowFonts fonts;
};

SharedFonts& shared_fonts(float content_scale) {
  // Contexts point into these atlases and callers hold references to the fonts, so entries are
  // never erased. The key is the exact scale: 1.0 and 1.25 get separate atlases.
  static std::map<float, std::unique_ptr<SharedFonts>> built;
  auto& fonts = built[content_scale];
  if (!fonts) {
    fonts = std::make_unique<SharedFonts>();
    Result<LoadedWindowFonts> loaded =
        load_window_fonts(fonts->atlas, system_font_lookup(), content_scale);
    if (!loaded) {
      std::fprintf(stderr,
                   "The window's fonts cannot be loaded: %s. Run scripts/install-deps.sh.\n",
                   loaded.failure().message.c_str());
      std::abort();
    }
    fonts->fonts = std::move(loaded)->fonts;
  }
  return *fonts;
}

// The keys ImGui itself reacts to, at their GLFW codes, as imgui_impl_glfw
// maps them; views test other keys by their GLFW code directly.
void map_keys_as_glfw(ImGuiIO& io) {
  constexpr std::pair<ImGuiKey, int> KEYS[] = {
      {ImGuiKey_Tab, GLFW_KEY_TAB},
      {ImGuiKey_LeftArrow, GLFW_KEY_LEFT},
      {ImGuiKey_RightArrow, GLFW_KEY_RIGHT},
      {ImGuiKey_UpArrow, GLFW_KEY_UP},
      {ImGuiKey_DownArrow, GLFW_KEY_DOWN},
      {ImGuiKey_PageUp, GLFW_KEY_PAGE_UP},
      {ImGuiKey_PageDown, GLFW_KEY_PAGE_DOWN},
      {ImGuiKey_Home, GLFW_KEY_HOME},
      {ImGuiKey_End, GLFW_KEY_END},
      {ImGuiKey_Insert, GLFW_KEY_INSERT},
      {ImGuiKey_Delete, GLFW_KEY_DELETE},
      {ImGuiKey_Backspace, GLFW_KEY_BACKSPACE},
      {ImGuiKey_Space, GLFW_KEY_SPACE},
      {ImGuiKey_Enter, GLFW_KEY_ENTER},
      {ImGuiKey_Escape, GLFW_KEY_ESCAPE},
      {ImGuiKey_KeyPadEnter, GLFW_KEY_KP_ENTER},
      {ImGuiKey_A, GLFW_KEY_A},
      {ImGuiKey_C, GLFW_KEY_C},
      {ImGuiKey_V, GLFW_KEY_V},
      {ImGuiKey_X, GLFW_KEY_X},
      {ImGuiKey_Y, GLFW_KEY_Y},
      {ImGuiKey_Z, GLFW_KEY_Z},
  };
  // KeyMap holds indices into KeysDown, so ImGui finds its keys in the same slots that key() sets
  // by GLFW code.
  for (const auto& [imgui_key, glfw_key] : KEYS) io.KeyMap[imgui_key] = glfw_key;
}

}  // namespace

const WindowFonts& shared_window_fonts(float content_scale) {
  return shared_fonts(content_scale).fonts;
}

HeadlessGui::HeadlessGui(View view, HeadlessGuiOptions options)
    : view_(std::move(view)), options_(options) {
  SharedFonts& shared = shared_fonts(options.content_scale);
  fonts_ = &shared.fonts;
  // A context given an atlas does not own it, so destroying the context leaves the fonts intact
  // for the others.
  context_ = ImGui::CreateContext(&shared.atlas);
  ImGuiIO& io = this->io();
  // Without file names ImGui neither loads nor saves window state, so one test's layout cannot
  // leak into the next.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = options.display_size;
  io.DisplayFramebufferScale = {options.content_scale, options.content_scale};
  // Time moves by a fixed step, not by the real clock: 30 frames are half a second to ImGui.
  io.DeltaTime = 1.0f / 60.0f;
  map_keys_as_glfw(io);
  apply_theme(options.theme, ImGui::GetStyle());
  // The callbacks get this object's address, so it must stay where it is while the context lives.
  io.ClipboardUserData = this;
  io.SetClipboardTextFn = [](void* gui, const char* text) {
    static_cast<HeadlessGui*>(gui)->clipboard = text;
  };
  io.GetClipboardTextFn = [](void* gui) {
    return static_cast<const HeadlessGui*>(gui)->clipboard.c_str();
  };
  // Any texture will do without a renderer; an offscreen renderer sets its own.
  if (shared.atlas.TexID == nullptr) {
    shared.atlas.SetTexID(reinterpret_cast<ImTextureID>(std::uintptr_t{1}));
  }
}

HeadlessGui::~HeadlessGui() {
  ImGui::DestroyContext(context_);
}

ImGuiIO& HeadlessGui::io() {
  ImGui::SetCurrentContext(context_);
  return ImGui::GetIO();
}

void HeadlessGui::frame(int n) {
  ImGui::SetCurrentContext(context_);
  for (int i = 0; i < n; ++i) {
    ImGui::NewFrame();
    view_();
    ImGui::Render();
  }
}

// Press and release need separate frames because ImGui detects both by comparing the button with
// the previous frame. The mouse stays at the point afterwards.
void HeadlessGui::click_at(ImVec2 at) {
  ImGuiIO& io = this->io();
  io.MousePos = at;
  frame();
  io.MouseDown[0] = true;
  frame();
  io.MouseDown[0] = false;
  frame();
}

bool HeadlessGui::click(std::string_view label) {
  const auto text = drawn().find_text(label);
  if (!text) return false;
  click_at(text->centre());
  return true;
}

ui::ShortcutKeyCodes glfw_shortcut_key_codes() {
  return {.comma = GLFW_KEY_COMMA, .t = GLFW_KEY_T};
}

// The code indexes KeysDown directly, so GLFW_KEY_UNKNOWN (-1) must not be passed. Ctrl stays down
// through the release frame, and no frame is run after it is let go, so the view sees that only in
// the next one.
void HeadlessGui::key(int glfw_key, bool ctrl) {
  ImGuiIO& io = this->io();
  io.KeyCtrl = ctrl;
  io.KeysDown[GLFW_KEY_LEFT_CONTROL] = ctrl;
  io.KeysDown[glfw_key] = true;
  frame();
  io.KeysDown[glfw_key] = false;
  frame();
  io.KeyCtrl = false;
  io.KeysDown[GLFW_KEY_LEFT_CONTROL] = false;
}

void HeadlessGui::type(std::string_view text) {
  // The copy supplies the terminating null that the call needs; text after an embedded null is not
  // typed.
  io().AddInputCharactersUTF8(std::string(text).c_str());
  frame();
}

void HeadlessGui::wheel(ImVec2 at, float lines) {
  ImGuiIO& io = this->io();
  io.MousePos = at;
  frame();
  io.MouseWheel = lines;
  frame();
  io.MouseWheel = 0;
}

DrawnFrame HeadlessGui::drawn() const {
  ImGui::SetCurrentContext(context_);
  const ImDrawData* data = ImGui::GetDrawData();
  const ImGuiIO& io = ImGui::GetIO();
  // ImGui has no draw data before the first Render, nor between NewFrame and Render, so the result
  // is then an empty frame and click() returns false.
  return data != nullptr ? DrawnFrame(*data, *io.Fonts) : DrawnFrame(ImDrawData(), *io.Fonts);
}

}  // namespace orbilane::testing
