/*
 * Puts the selected day, as text or as a picture, or the ticker's title on the clipboard. Text is
 * copied within the call. The share card is rendered here but handed over by a background job,
 * whose answer returns through png_copies and is taken when that queue is drained;
 * png_copy_running and png_copy_fallback link the two halves. A refused image ends in the text
 * path, with the post composed at the click.
 */
#include "app/export_actions.h"

#include <utility>
#include <variant>
#include <vector>

#include "export/day_schedule_export.h"
#include "export/pine_script_export.h"
#include "export/share_card.h"
#include "hora/clock_text.h"
#include "icon/png.h"

namespace orbilane {
namespace {

std::string_view confirmation_of(ExportAction action) {
  // The action's number is the index, so EXPORT_BUTTONS must keep the enum's order.
  return EXPORT_BUTTONS[static_cast<std::size_t>(action)].confirmation;
}

std::string social_post_of(const AppState& state, const HoraDay& day) {
  return social_post_text(day, state.selected_panchang, now_of(state), state.settings.location_name,
                          clock_24h_of(state.settings.clock_format));
}

// The day's text for a text action.
std::string text_of(const AppState& state, const HoraDay& day, ExportAction action) {
  const bool clock_24h = clock_24h_of(state.settings.clock_format);
  switch (action) {
    case ExportAction::social_post:
      return social_post_of(state, day);
    case ExportAction::pine_script:
      return pine_script_text(day, state.settings.location_name);
    case ExportAction::day_text:
      return day_schedule_text(day, state.settings.location_name, clock_24h);
    case ExportAction::day_csv:
      return day_schedule_csv(day, clock_24h);
    case ExportAction::share_card:
    case ExportAction::ticker:
      break;
  }
  return {};
}

void take_png_copy_outcome(AppState& state, const Result<void>& copied) {
  state.png_copy_running = false;
  if (copied) {
    set_status_message(state, std::string(confirmation_of(ExportAction::share_card)));
    return;
  }
  state.services.log_info("The clipboard took no image (" + copied.failure().message +
                          "); copying the social post instead");
  // The exchange empties the stored text as it hands it over, so no old post stays behind after
  // use.
  copy_to_clipboard(state, std::exchange(state.png_copy_fallback, {}),
                    SHARE_CARD_FALLBACK_CONFIRMATION);
}

// The image goes through the clipboard program, which can hang (an X server
// that does not answer): it runs in the background, and the frame loop
// takes its answer.
void copy_share_card(AppState& state, const HoraDay& day) {
  if (state.png_copy_running) return;
  const PixelBuffer card =
      render_share_card({day, state.selected_panchang, now_of(state), state.settings.location_name,
                         state.settings.clock_format});
  std::vector<std::uint8_t> png = encode_png(card);
  // Composed before the empty check below, since that path reads it at once. A date picked while
  // the copy runs cannot change it.
  state.png_copy_fallback = social_post_of(state, day);
  if (png.empty()) {
    take_png_copy_outcome(state, Failure{"the card could not be encoded as PNG"});
    return;
  }
  state.png_copy_running = true;
  // The job holds the image and a share of the queue and never touches AppState, which belongs to
  // the GUI thread.
  state.services.run_in_background(
      [clipboard = state.services.clipboard, png = std::move(png), outcomes = state.png_copies] {
        outcomes->push(clipboard->set_png(png));
      });
  // If the job ran at once, its answer is already queued and is taken here; otherwise a later
  // drain finds it.
  follow_png_copies(state);
}

}  // namespace

void follow_png_copies(AppState& state) {
  for (const auto& outcome : state.png_copies->drain()) take_png_copy_outcome(state, outcome);
}

void copy_to_clipboard(AppState& state, const std::string& text, std::string_view confirmation) {
  if (!state.services.clipboard) return;
  if (const Result<void> copied = state.services.clipboard->set_text(text); !copied) {
    state.services.log_info("Nothing was copied: " + copied.failure().message);
    return;
  }
  set_status_message(state, std::string(confirmation));
}

void run_export_action(AppState& state, ExportAction action) {
  // Needs no built day: when today has no Horas, ticker_title holds the error text and that is
  // copied.
  if (action == ExportAction::ticker) {
    copy_to_clipboard(state, state.ticker_title, confirmation_of(action));
    return;
  }
  const HoraDay* day = std::get_if<HoraDay>(&state.selected_day);
  if (!day || !state.services.clipboard) return;
  if (action == ExportAction::share_card) {
    copy_share_card(state, *day);
    return;
  }
  copy_to_clipboard(state, text_of(state, *day, action), confirmation_of(action));
}

}  // namespace orbilane
