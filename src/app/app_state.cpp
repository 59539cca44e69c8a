/*
 * Keeps the application's state in step with the clock, the settings and the chosen date, and
 * writes the result to the status item. After create_state has filled the record, update_ticker is
 * the regular path: it finds the running position in today_day, compares it with the keys kept
 * from earlier calls, and so decides on sounds, unfolding and status item writes. Once the Vedic
 * date has moved on it hands over to refresh_all, which rebuilds the day data and calls back with
 * force set. select_date rebuilds only the viewed day and ends in the same forced update. The
 * clock and menu bar services must be set before the ticker runs.
 */
#include "app/app_state.h"

#include <array>
#include <utility>
#include <variant>

#include "astronomy/engine_config.h"
#include "export/ticker.h"
#include "icon/status_icon.h"

namespace orbilane {
namespace {

const HoraDay* day_of(const HoraDayResult& result) {
  return std::get_if<HoraDay>(&result);
}

PositionKey key_of(const HoraPosition& position) {
  return {position.date, position.hora_index, position.sub_hora_index};
}

// Exactly one row is left open. at() throws for an index of HORAS_PER_DAY or more instead of
// writing past the array.
void unfold_only(AppState& state, std::uint32_t hora_index) {
  state.expanded_horas.fill(false);
  state.expanded_horas.at(hora_index) = true;
}

PanchangDay panchang_of(CivilDate date, const EngineConfig& config, const AppSettings& settings) {
  return compute_panchang(date, config, settings.clock_format);
}

// A year outside the calendar's range moves to its edge with month and day
// kept, unless that date does not exist there (29 February).
CivilDate clamp_year(CivilDate date) {
  CivilDate clamped = date;
  if (date.year < CALENDAR_FIRST_YEAR) clamped.year = CALENDAR_FIRST_YEAR;
  if (date.year > CALENDAR_LAST_YEAR) clamped.year = CALENDAR_LAST_YEAR;
  // Neither 1900 nor 2100 is a leap year, so 29 February 2104 comes back as it went in, while 1
  // March 2104 becomes 1 March 2100.
  return is_valid_date(clamped) ? clamped : date;
}

std::string menu_bar_title(const AppState& state, const HoraPosition& position, const ZoneId& zone,
                           const TickerOptions& options) {
  return state.settings.display_all_sub_lord_times ? ticker_text(position, zone, options)
                                                   : ticker_line(position, zone, options);
}

RgbaImageView image_view(const PixelBuffer& image) {
  return {image.width, image.height, image.pixels};
}

void push_to_status_item(StatusItem& item, const std::string& title, Planet lord) {
  item.set_label(title);
  if (const auto image = render_ticker_image(title)) {
    const PixelBuffer small = planet_icon(lord);
    const PixelBuffer large = planet_icon(lord, large_square_side(image->width, image->height));
    const std::array<RgbaImageView, 2> squares{image_view(small), image_view(large)};
    // Once the rendered ticker is accepted as the icon, the title is emptied so the same text does
    // not stand beside it. If no image is made or the item refuses it, the planet icon and the
    // plain title below take over.
    if (item.set_icon(image_view(*image), squares)) {
      item.set_title("");
      return;
    }
  }
  const PixelBuffer icon = planet_icon(lord);
  item.set_icon(image_view(icon), {});
  item.set_title(title);
}

// The ticker heads the tooltip (some panels show only a tooltip's title)
// and the menu's first line (GNOME shows no tooltip at all), each with the
// time left.
void push_countdowns(StatusItem& item, const std::string& title, const HoraPosition& position,
                     UtcDateTime now) {
  const auto lines = ticker_countdowns(position, now);
  item.set_tooltip(title, lines[0] + "\n" + lines[1]);
  item.set_menu_ticker(title + " (" + lines[0] + ", " + lines[1] + ")");
}

std::int64_t minute_of(UtcDateTime instant) {
  const std::int64_t seconds = unix_seconds(instant);
  // Rounds down, where plain division would round towards zero: -1 second gives 0 - 1 = -1, and
  // 119 seconds give 1. Instants from 1970 on therefore never yield NO_MINUTE.
  return seconds / 60 - (seconds % 60 < 0 ? 1 : 0);
}

}  // namespace

std::uint32_t large_square_side(std::uint32_t width, std::uint32_t height) {
  static constexpr std::array<std::uint32_t, 4> SIDES{64, 128, 256, 512};
  // Widened before multiplying, so large sides cannot overflow 32 bits. An image of 200 by 22 has
  // an area of 4400, more than 64 * 64 = 4096, so it gets 128.
  const std::uint64_t area = std::uint64_t{width} * height;
  for (const std::uint32_t side : SIDES) {
    if (std::uint64_t{side} * side > area) return side;
  }
  return SIDES.back();
}

UtcDateTime now_of(const AppState& state) {
  return from_time_point(state.services.clock->wall_now());
}

AppState create_state(const AppSettings& settings, const AppServices& services) {
  AppState state;
  state.settings = settings;
  state.saved_settings = settings;
  state.services = services;
  state.clock_jumps = ClockJumpDetector(*services.clock);

  const UtcDateTime now = from_time_point(state.clock_jumps.wall());
  const EngineConfig config = engine_config(settings);
  state.today = vedic_date_of(now, config);
  state.selected_date = state.today;
  state.calendar_year = state.today.year;
  state.calendar_month = state.today.month;
  state.today_day = build_hora_day(state.today, config);
  state.selected_day = state.today_day;
  state.selected_panchang = panchang_of(state.today, config, settings);

  if (const HoraDay* day = day_of(state.today_day)) {
    const HoraPosition position = find_hora_position(*day, now);
    state.today_position = position;
    // Both keys start at the running position, so the first update_ticker call within this
    // Sub-Hora plays no sound. The countdown minute is still NO_MINUTE, which lets that call
    // through to write the first title.
    state.last_change_key = key_of(position);
    state.last_title_key = key_of(position);
    unfold_only(state, position.hora_index);
  } else {
    state.last_change_key = {state.today, std::nullopt, std::nullopt};
    state.last_title_key = state.last_change_key;
  }
  return state;
}

HoraPosition marked_position(const AppState& state, const HoraDay& day) {
  const UtcDateTime now = now_of(state);
  if (state.selected_date == state.today) return find_hora_position(day, now);
  // The present instant lies outside another date's day, so only the clock reading is carried
  // over: at 14:30 in the day's own zone, the row that holds 14:30 on that date is marked.
  const LocalDateTime local = day.zone.to_local(now);
  return hora_position_at_clock_time(day, local.hour(), local.minute(), local.second());
}

GrahaTable graha_table_of(const AppState& state) {
  const EngineConfig config = engine_config(state.settings);
  return compute_graha_table(state.selected_date, state.today, now_of(state), config,
                             state.settings.clock_format);
}

void select_date(AppState& state, CivilDate date) {
  const CivilDate selected = clamp_year(date);
  state.selected_date = selected;
  state.calendar_year = selected.year;
  state.calendar_month = selected.month;

  const EngineConfig config = engine_config(state.settings);
  // today_day is reused rather than computed again, so it must already match state.today and the
  // current settings.
  state.selected_day = selected == state.today ? state.today_day : build_hora_day(selected, config);
  state.selected_panchang = panchang_of(selected, config, state.settings);
  if (const HoraDay* day = day_of(state.selected_day)) {
    unfold_only(state, marked_position(state, *day).hora_index);
  }
  state.focus_frames = FOCUS_FRAMES_AFTER_RECOMPUTE;
  // Should the Vedic day have turned since the last update, this call runs refresh_all, and a
  // selection on the old today then moves to the new one.
  update_ticker(state, now_of(state), true);
}

void refresh_all(AppState& state) {
  const UtcDateTime now = now_of(state);
  const EngineConfig config = engine_config(state.settings);
  const CivilDate old_today = state.today;
  state.today = vedic_date_of(now, config);
  // A view that was on today follows to the new day; any other chosen date stays. The comparison
  // needs the old value, hence the copy taken before today is overwritten.
  if (state.selected_date == old_today) state.selected_date = state.today;

  state.today_day = build_hora_day(state.today, config);
  // Cleared first, so a day that cannot be built leaves no position from the previous one.
  state.today_position.reset();
  if (const HoraDay* day = day_of(state.today_day)) {
    const HoraPosition position = find_hora_position(*day, now);
    state.today_position = position;
    // Within the same Vedic day the Horas passed meanwhile (a sleep, a new
    // setting) are not announced with a sound.
    if (state.today == old_today) state.last_change_key = key_of(position);
  }

  state.selected_day = state.selected_date == state.today
                           ? state.today_day
                           : build_hora_day(state.selected_date, config);
  state.selected_panchang = panchang_of(state.selected_date, config, state.settings);
  if (const HoraDay* day = day_of(state.selected_day)) {
    unfold_only(state, find_hora_position(*day, now).hora_index);
  }
  state.focus_frames = FOCUS_FRAMES_AFTER_RECOMPUTE;
  // A new day, new settings or a clock jump: the alerts follow.
  state.alert_run.stale = true;
  // This does not loop: today was just derived from the same instant and settings, so the date
  // check in update_ticker passes. On a new day last_change_key still holds the old date, and the
  // call plays the change sound if the settings ask for it.
  update_ticker(state, now, true);
}

void update_ticker(AppState& state, UtcDateTime now, bool force) {
  const EngineConfig config = engine_config(state.settings);
  if (vedic_date_of(now, config) != state.today) {
    refresh_all(state);
    return;
  }

  const HoraDay* day = day_of(state.today_day);
  if (!day) {
    const std::string text = std::get<PolarDayError>(state.today_day).message();
    // The message stays the same all day, so it is written only when it differs or when forced.
    // ticker_title is kept even without a status item.
    if (force || text != state.ticker_title) {
      state.ticker_title = text;
      if (state.status_item) {
        state.status_item->set_tooltip(text, "");
        state.status_item->set_menu_ticker(text);
        state.status_item->set_label(text);
        state.status_item->set_title(text);
      }
    }
    return;
  }

  const HoraPosition position = find_hora_position(*day, now);
  state.today_position = position;
  const PositionKey key = key_of(position);
  if (key != state.last_change_key) {
    // The date counts too, since the same index comes round again on the next day. Going from Hora
    // 3, Sub-Hora 5 to Hora 3, Sub-Hora 6 changes only the Sub-Hora.
    const bool hora_changed = key.date != state.last_change_key.date ||
                              key.hora_index != state.last_change_key.hora_index;
    state.last_change_key = key;
    // At most one sound is played per change. With the Hora sound switched off, a new Hora falls
    // through to the Sub-Hora sound if that one is on.
    if (hora_changed && state.settings.play_hora_sound) {
      state.services.play_sounds({SoundKind::hora_change});
    } else if (state.settings.play_sub_hora_sound) {
      state.services.play_sounds({SoundKind::sub_hora_change});
    }
  }

  const bool changed = force || key != state.last_title_key;
  if (key.hora_index != state.last_title_key.hora_index) {
    unfold_only(state, position.hora_index);
    state.focus_frames = FOCUS_FRAMES_AFTER_SHOW;
  }
  state.last_title_key = key;

  TickerOptions options = ticker_options(state.settings, true);
  // The menu bar's width is read on each pass, so the title may change while the position does
  // not; that is why the titles are compared below as well as the keys.
  options.mode = effective_display_mode(state.settings.display_mode,
                                        state.settings.macos_auto_shrink_for_notch,
                                        state.services.menu_bar->menu_bar_width());
  const std::string title = menu_bar_title(state, position, day->zone, options);
  const bool title_changed = changed || title != state.ticker_title;
  // The time left moves on between changes: a new clock minute refreshes it
  // too, so no panel shows a countdown that stands still.
  const std::int64_t minute = minute_of(now);
  // With an unchanged title, calls at 10:15:20 and 10:15:40 share a minute and the second stops
  // here. The one at 10:16:00 goes on, but renews only the countdowns, not the icon.
  if (!title_changed && minute == state.countdown_minute) return;
  state.countdown_minute = minute;
  if (title_changed) state.ticker_title = title;
  // The title and minute are already recorded at this point, so an item attached later gets its
  // icon from a forced update or the next title change.
  if (!state.status_item) return;
  // The countdowns first: the item goes to the panel once it has its icon,
  // and by then it holds its tooltip and its menu's first line too.
  push_countdowns(*state.status_item, title, position, now);
  if (title_changed) push_to_status_item(*state.status_item, title, position.hora.lord);
}

void refresh_countdowns(AppState& state) {
  // No present minute equals NO_MINUTE, so the early return is passed over; without force, the
  // icon is redrawn only if the title really changed.
  state.countdown_minute = NO_MINUTE;
  update_ticker(state, now_of(state), false);
}

void set_status_message(AppState& state, std::string text) {
  state.status_message = StatusMessage{std::move(text), state.services.clock->monotonic_now()};
}

void set_failure_message(AppState& state, std::string text) {
  state.status_message =
      StatusMessage{std::move(text), state.services.clock->monotonic_now(), true};
}

const std::optional<StatusMessage>& current_status_message(AppState& state) {
  // The cast drops fractions: after 2.9 seconds the count is 2 and the message stays, and from 3
  // seconds on it goes. Failures skip the test altogether.
  if (state.status_message && !state.status_message->failure &&
      std::chrono::duration_cast<std::chrono::seconds>(state.services.clock->monotonic_now() -
                                                       state.status_message->set_at) >
          std::chrono::seconds(2)) {
    state.status_message.reset();
  }
  return state.status_message;
}

void show_details_window(AppState& state) {
  state.window_visible = true;
  state.focus_frames = FOCUS_FRAMES_AFTER_SHOW;
  state.services.window->raise();
}

void hide_details_window(AppState& state) {
  state.window_visible = false;
  // Without a status item a hidden window could never be brought back:
  // minimise it instead, so the desktop's window list still holds it.
  if (state.status_item && state.status_item->hosted()) {
    state.services.window->lower();
  } else {
    state.services.window->minimise();
  }
}

bool hora_rows_shown(const AppState& state) {
  return state.window_visible && state.page == Page::schedule &&
         state.details_mode == DetailsMode::day_hora &&
         std::holds_alternative<HoraDay>(state.selected_day);
}

}  // namespace orbilane
