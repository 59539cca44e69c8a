// Keys tapped between two frames: the latch lets the next frame see each
// press once, with the Ctrl it came with, and the key up again after it.
#include "window/key_latch.h"

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <string>
#include <vector>

namespace orbilane {
namespace {

// An ImGui context of its own, fed the way the GLFW backend feeds it: each
// key event sets io.KeysDown and the modifiers at once; frames only sample.
class LatchedFrames {
 public:
  LatchedFrames() : context_(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(100.0f, 100.0f);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  }
  ~LatchedFrames() { ImGui::DestroyContext(context_); }

  void event(int key, int action, int mods = 0) {
    latch_.on_key(key, action, mods);
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[key] = action != GLFW_RELEASE;
    io.KeyCtrl = io.KeysDown[GLFW_KEY_LEFT_CONTROL] || io.KeysDown[GLFW_KEY_RIGHT_CONTROL];
  }

  // One frame; what it saw of `key`: "P" pressed (with "+ctrl"), "D" down,
  // "-" up.
  std::string frame(int key) {
    latch_.apply(ImGui::GetIO());
    ImGui::NewFrame();
    std::string seen = ImGui::IsKeyPressed(key, false) ? "P" : ImGui::IsKeyDown(key) ? "D" : "-";
    if (ImGui::GetIO().KeyCtrl) seen += "+ctrl";
    ImGui::EndFrame();
    return seen;
  }

 private:
  ImGuiContext* context_;
  KeyLatch latch_;
};

TEST(KeyLatch, EveryPressActsOnceInTheNextFrameWithItsCtrl) {
  constexpr int T = GLFW_KEY_T;
  constexpr int COMMA = GLFW_KEY_COMMA;
  constexpr int CTRL = GLFW_KEY_LEFT_CONTROL;
  struct Case {
    const char* name;
    int key;
    std::vector<std::vector<int>> events;  // {key, action, mods} between frames, per frame
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {"tapped between two frames", T, {{T, GLFW_PRESS, 0, T, GLFW_RELEASE, 0}, {}}, {"P", "-"}},
      {"held over frames", T, {{T, GLFW_PRESS, 0}, {}, {T, GLFW_RELEASE, 0}}, {"P", "D", "-"}},
      {"Ctrl+comma tapped together",
       COMMA,
       {{CTRL, GLFW_PRESS, 0, COMMA, GLFW_PRESS, GLFW_MOD_CONTROL, COMMA, GLFW_RELEASE,
         GLFW_MOD_CONTROL, CTRL, GLFW_RELEASE, 0},
        {}},
       {"P+ctrl", "-"}},
      {"Ctrl held, then let go with the comma's tap",
       COMMA,
       {{CTRL, GLFW_PRESS, 0},
        {COMMA, GLFW_PRESS, GLFW_MOD_CONTROL, CTRL, GLFW_RELEASE, 0, COMMA, GLFW_RELEASE, 0},
        {}},
       {"-+ctrl", "P+ctrl", "-"}},
      {"held, tapped again before a frame saw the release",
       T,
       {{T, GLFW_PRESS, 0}, {T, GLFW_RELEASE, 0, T, GLFW_PRESS, 0, T, GLFW_RELEASE, 0}, {}, {}},
       {"P", "-", "P", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LatchedFrames frames;
    std::vector<std::string> seen;
    for (const auto& between : c.events) {
      for (std::size_t i = 0; i + 2 < between.size(); i += 3) {
        frames.event(between[i], between[i + 1], between[i + 2]);
      }
      seen.push_back(frames.frame(c.key));
    }
    EXPECT_EQ(seen, c.frames);
  }
}

}  // namespace
}  // namespace orbilane
