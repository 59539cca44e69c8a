#include "ui/theme.h"

#include "ui/view_style.h"

namespace orbilane {

void apply_colour_scheme(ColourScheme scheme, ImGuiStyle& style) {
  if (scheme == ColourScheme::dark) {
    ImGui::StyleColorsDark(&style);
    // The slider's value is written over its grab: ImGui's bright blue would
    // leave the white figures at under 4:1.
    style.Colors[ImGuiCol_SliderGrab] = ImVec4(0.18f, 0.40f, 0.70f, 1.0f);
    style.Colors[ImGuiCol_SliderGrabActive] = ImVec4(0.15f, 0.35f, 0.62f, 1.0f);
    // Hints in empty fields: ImGui's grey reads at about 3:1 on its field.
    style.Colors[ImGuiCol_TextDisabled] = ImVec4(0.66f, 0.66f, 0.66f, 1.0f);
  } else {
    ImGui::StyleColorsLight(&style);
    style.Colors[ImGuiCol_TextDisabled] = ImVec4(0.40f, 0.40f, 0.40f, 1.0f);
  }
  ui::use_colour_scheme(scheme);
}

void apply_theme(Theme theme, ImGuiStyle& style, ColourScheme desktop) {
  apply_colour_scheme(colour_scheme_for(theme, desktop), style);
}

}  // namespace orbilane
