/*
 * Paints the two small marks the views put beside a planet or an active row. Both reserve their
 * room with a Dummy and then paint into it through the window's draw list, which does not move the
 * layout cursor.
 */
#include "ui/planet_style.h"

namespace orbilane::ui {

constexpr float ACTIVE_DISC_WIDTH = 10.0f;
constexpr float ACTIVE_SPACING = 4.0f;
constexpr float ACTIVE_SIZE = 11.5f;

// Must add up the same parts as active_badge draws, since callers use it to see whether the badge
// still fits on a line.
float active_badge_width() {
  return ACTIVE_DISC_WIDTH + ACTIVE_SPACING + text_extent("ACTIVE", Face::bold, ACTIVE_SIZE).x;
}

void active_badge(Rgb rgb) {
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ACTIVE_SPACING, 0.0f));
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(ACTIVE_DISC_WIDTH, 14.0f));
  // The centre is the middle of the 10 x 14 room; a radius of 4.2 leaves 0.8 free on either side.
  ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(origin.x + 5.0f, origin.y + 7.0f), 4.2f,
                                              colour(rgb));
  ImGui::SameLine();
  styled_text("ACTIVE", {Face::bold, ACTIVE_SIZE, rgb});
  ImGui::PopStyleVar();
  ImGui::EndGroup();
}

void lord_badge(Planet planet, float size, float glyph_size) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(size, size));
  const ImVec2 centre(origin.x + size * 0.5f, origin.y + size * 0.5f);
  ImDrawList* list = ImGui::GetWindowDrawList();
  // The disc keeps its light colour in the dark scheme too: the white glyph
  // needs a deep colour under it.
  list->AddCircleFilled(centre, size * 0.5f,
                        fixed_colour(palette_colour(planet_rgb(planet), ColourScheme::light)));
  paint_text_centred(list, centre, planet_glyph(planet), Face::bold, glyph_size,
                     fixed_colour(0xFFFFFF));
}

}  // namespace orbilane::ui
