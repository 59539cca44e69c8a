// The export buttons of the settings page: each builds its text or image
// from the current day, puts it on the clipboard and confirms it with a
// status message.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/app_state.h"

namespace orbilane {

enum class ExportAction : std::uint8_t {
  share_card,
  social_post,
  pine_script,
  ticker,
  day_text,
  day_csv,
};

struct ExportButton {
  ExportAction action;
  std::string_view label;
  std::string_view confirmation;
};

// In the order the buttons stand.
inline constexpr std::array<ExportButton, 6> EXPORT_BUTTONS{{
    {ExportAction::share_card, "Copy Share Card (Image)",
     "Copied 960x500 Panchang Share Card image to clipboard"},
    {ExportAction::social_post, "Copy Social Post",
     "Copied X / Telegram / WhatsApp post to clipboard"},
    {ExportAction::pine_script, "Copy TradingView Pine Script",
     "Copied TradingView Pine Script v5 indicator to clipboard"},
    {ExportAction::ticker, "Copy Ticker", "Copied ticker text to clipboard"},
    {ExportAction::day_text, "Copy Day (Text)", "Copied day schedule (text) to clipboard"},
    {ExportAction::day_csv, "Copy Day (CSV)", "Copied day schedule (CSV) to clipboard"},
}};

// When the clipboard takes no image, the share card's button copies the
// social post instead and says so.
inline constexpr std::string_view SHARE_CARD_FALLBACK_CONFIRMATION =
    "Copied Panchang social post to clipboard";

// Runs the button's action. Every action but the ticker needs the selected
// date's Hora day; without one (a polar day or night) it does nothing.
void run_export_action(AppState& state, ExportAction action);

// Puts `text` on the clipboard and, when it took it, shows `confirmation`.
// A clipboard that refuses is logged and shows nothing: a failed copy is
// never confirmed.
void copy_to_clipboard(AppState& state, const std::string& text, std::string_view confirmation);

// Takes in the clipboard program's answers to share-card copies: the
// confirmation, or the social post copied in the image's place.
void follow_png_copies(AppState& state);

}  // namespace orbilane
