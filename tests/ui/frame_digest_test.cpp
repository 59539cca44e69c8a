// The digest that lets the window skip a frame that shows nothing new: the
// same drawing gives the same digest frame after frame, and any change a
// user could see (text, colour, place, clipping) gives another.
#include "ui/frame_digest.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <string>

#include "support/headless_gui.h"

namespace orbilane::ui {
namespace {

struct Drawing {
  std::string text = "Sun 10:00–11:00";
  ImU32 colour = IM_COL32(17, 24, 39, 255);
  ImVec2 at{20, 30};
  ImVec2 clip_max{400, 400};

  void draw() const {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({500, 500});
    ImGui::Begin("digest", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::GetWindowDrawList()->PushClipRect({0, 0}, clip_max);
    ImGui::GetWindowDrawList()->AddText(at, colour, text.c_str());
    ImGui::GetWindowDrawList()->PopClipRect();
    ImGui::End();
  }
};

struct Change {
  const char* what;
  void (*apply)(Drawing&);
};

TEST(FrameDigest, SameDrawingSameDigestAndEveryVisibleChangeAnother) {
  const Change changes[] = {
      {"one letter", [](Drawing& d) { d.text = "Sun 10:00–11:01"; }},
      {"colour", [](Drawing& d) { d.colour = IM_COL32(17, 24, 40, 255); }},
      {"place", [](Drawing& d) { d.at.x += 1; }},
      {"clipping", [](Drawing& d) { d.clip_max.x -= 1; }},
  };
  for (const Change& change : changes) {
    Drawing drawing;
    testing::HeadlessGui gui([&] { drawing.draw(); });
    gui.frame(2);
    ImGui::SetCurrentContext(gui.context());
    const std::uint64_t first = frame_digest(*ImGui::GetDrawData());
    gui.frame();
    EXPECT_EQ(frame_digest(*ImGui::GetDrawData()), first) << change.what;
    change.apply(drawing);
    gui.frame();
    EXPECT_NE(frame_digest(*ImGui::GetDrawData()), first) << change.what;
  }
}

}  // namespace
}  // namespace orbilane::ui
