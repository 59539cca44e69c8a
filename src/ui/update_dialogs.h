// What the window shows of the updater outside the About page: the banner
// at the top of every page and the two floating dialogs.
#pragma once

#include "app/app_state.h"
#include "ui/view_style.h"

namespace orbilane::ui {

// The colours the About page shares with the banner and the dialogs.
inline constexpr Rgb UPDATE_INK = 0x0F172A;
inline constexpr Rgb UPDATE_BLUE = 0x026AE1;
inline constexpr Rgb UPDATE_BODY_GREY = 0x374151;

// While a newer release is offered: the banner with its install button,
// followed by 6 of space. Nothing otherwise.
void draw_update_banner(AppState& state);

// After the details window, every frame: the offer dialog while a release
// is offered that the user has not put off, or the installation dialog
// while one is downloaded or installed.
void draw_update_dialogs(AppState& state);

// An install button: `label` in bold 13 blue, with a tooltip saying what
// installing does on this system when that is not what the label says.
bool install_button(const AppState& state, const std::string& label, float size);

}  // namespace orbilane::ui
