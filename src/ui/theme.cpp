#include "ui/theme.h"

namespace orbilane {

void apply_theme(Theme theme, ImGuiStyle& style) {
  if (theme == Theme::dark) {
    ImGui::StyleColorsDark(&style);
  } else {
    ImGui::StyleColorsLight(&style);
  }
}

}  // namespace orbilane
