/*
 * Draws one fixed window over the whole display, with text in several fonts, widgets to drive and
 * shapes painted at set places. `draw` runs once in each ImGui frame, and what the input did is
 * kept in the struct's own fields, which carry over to the next frame.
 */
#include "support/sample_view.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "ui/colour.h"

namespace orbilane::testing {
namespace {

void text(ImFont* font, std::uint32_t rgb, const char* utf8) {
  ImGui::PushFont(font);
  ImGui::PushStyleColor(ImGuiCol_Text, rgb_colour(rgb));
  ImGui::TextUnformatted(utf8);
  ImGui::PopStyleColor();
  ImGui::PopFont();
}

}  // namespace

void SampleView::draw() {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, rgb_colour(PANEL_RGB));
  ImGui::Begin("sample", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
  // `Begin` has already used the colour for this window's background, so it need not stay pushed
  // for the contents.
  ImGui::PopStyleColor();

  text(fonts.font(FontFamily::regular, 13.5f), 0x111827, "Regular ☉ Sun, Mercury ℞ 20°49'");
  text(fonts.font(FontFamily::bold, 13.5f), 0x172B63, "Bold ☉ ☽ ♂ ☿ ♃ ♀ ♄ ℞");
  text(fonts.font(FontFamily::bold, 20.5f), 0xDC2626, "Bold 20.5 ☉ ℞ – │");
  if (ImGui::Button("Count ☉")) ++count_clicks;
  ImGui::InputText("City", city.data(), city.size());
  ImGui::Text("Clicks: %d", count_clicks);
  ImGui::BeginChild("rows", {200, 100}, true);
  for (int row = 0; row < ROW_COUNT; ++row) ImGui::Text("Row %d", row);
  ImGui::EndChild();

  ImDrawList& painter = *ImGui::GetWindowDrawList();
  painter.AddText(fonts.font(FontFamily::bold, PAINTER_SIZE), PAINTER_SIZE, {40, 340},
                  rgb_colour(0x1D4ED8), "Me ℞ 24°27'");
  painter.AddRectFilled(SWATCH_MIN, SWATCH_MAX, rgb_colour(SWATCH_RGB));
  painter.AddCircleFilled(DISC_CENTRE, DISC_RADIUS, rgb_colour(DISC_RGB));
  ImFont* glyph_font = fonts.font(FontFamily::bold, 20.5f);
  // The wrap width of 0 and the huge maximum keep the glyph on one line; half its measured size is
  // then taken off to centre it on the disc.
  const ImVec2 glyph = glyph_font->CalcTextSizeA(20.5f, 1e9f, 0, "☉");
  painter.AddText(glyph_font, 20.5f, {DISC_CENTRE.x - glyph.x / 2, DISC_CENTRE.y - glyph.y / 2},
                  rgb_colour(0xFFFFFF), "☉");

  // Keys typed into a text field do not count. The flags stay set once a press is seen, so a test
  // can read them frames later.
  if (!io.WantTextInput) {
    escape_seen |= ImGui::IsKeyPressed(GLFW_KEY_ESCAPE);
    ctrl_comma_seen |= io.KeyCtrl && ImGui::IsKeyPressed(GLFW_KEY_COMMA);
  }
  ImGui::End();
}

}  // namespace orbilane::testing
