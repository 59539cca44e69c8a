/*
 * Runs the alerts from the frame loop, with all progress kept in state.alert_run. follow_alerts
 * first settles the pause, then refreshes a stale list, picks what fell due since the last look
 * and shows it. next_alert_wake reads the same state to say when the loop must wake. Pausing and
 * resuming both go through set_pause, which keeps the tray menu's label in step.
 */
#include "app/alert_runner.h"

#include <array>
#include <variant>

#include "alerts/alert_text.h"
#include "app/app_state.h"
#include "astronomy/engine_config.h"
#include "hora/clock_text.h"
#include "icon/status_icon.h"

namespace orbilane {
namespace {

// The badge in a notification: large enough for servers that show it big.
constexpr std::uint32_t NOTIFICATION_IMAGE_SIDE = 64;

// The tag holds the rule and no time, so successive alerts of one rule share it.
std::string tag_of(const AlertRule& rule) {
  if (rule.is_hora) return "hora-" + std::string(enum_word(rule.lord));
  return std::string(enum_word(rule.period));
}

DesktopNotification notification_of(const AppState& state, const Alert& alert, const ZoneId& zone) {
  const PixelBuffer image = alert.rule.is_hora
                                ? planet_icon(alert.rule.lord, NOTIFICATION_IMAGE_SIDE)
                                : program_icon(NOTIFICATION_IMAGE_SIDE);
  return {tag_of(alert.rule),
          alert_summary(alert),
          alert_body(alert, zone, clock_24h_of(state.settings.clock_format),
                     state.settings.location_name),
          image.width,
          image.height,
          image.pixels};
}

// The present Vedic day as the window has it and the next one, built by
// the same engines with the same settings.
std::vector<Alert> compute_alerts(const AppState& state, const AlertRules& rules) {
  // Without rules there is nothing to find, so the next day is not built.
  if (rules.hora_lords.empty() && rules.periods.empty()) return {};
  const EngineConfig config = engine_config(state.settings);
  const CivilDate tomorrow = add_days(state.today, 1);
  const HoraDayResult next_day = build_hora_day(tomorrow, config);
  const std::array<PanchangInstants, 2> panchangs{
      panchang_instants(state.today, config.latitude, config.longitude, config.calculation),
      panchang_instants(tomorrow, config.latitude, config.longitude, config.calculation)};
  // These point into the state and the locals above, which outlive the call below; the alerts
  // returned hold values only. A result that holds no HoraDay gives a null pointer, and that day
  // then adds its periods alone.
  const std::array<AlertDay, 2> days{{
      {std::get_if<HoraDay>(&state.today_day), &panchangs[0]},
      {std::get_if<HoraDay>(&next_day), &panchangs[1]},
  }};
  return alerts_of_days(rules, days, config.zone);
}

void show(AppState& state, const std::vector<Alert>& due) {
  const ZoneId zone = engine_config(state.settings).zone;
  for (const Alert& alert : due) {
    const DesktopNotification notification = notification_of(state, alert, zone);
    state.services.log_info("Alert: " + notification.summary + " (" + notification.body + ")");
    if (state.services.notifier) {
      state.services.notifier->notify(notification);
    } else if (!state.alert_run.reported_no_notifier) {
      // Set once so that the missing notifier is logged a single time, while each alert still
      // reaches the log above.
      state.alert_run.reported_no_notifier = true;
      state.services.log_info("Desktop notifications are not available; alerts go to the log");
    }
  }
}

void set_pause(AppState& state, std::optional<UtcDateTime> until) {
  // Must come before the label is made, since pause_menu_label reads it.
  state.alert_run.paused_until = until;
  if (state.status_item) {
    state.status_item->set_menu_label(TrayMenuItem::pause_alerts, pause_menu_label(state));
  }
}

}  // namespace

AlertRules alert_rules_of(const AppSettings& settings) {
  return {settings.alert_hora_lords, settings.alert_periods, settings.alert_lead_minutes,
          settings.alert_quiet_hours};
}

void follow_alerts(AppState& state) {
  AlertRunState& run = state.alert_run;
  const UtcDateTime now = now_of(state);
  // A clock set back would otherwise stretch the hour.
  if (run.paused_until && (now >= *run.paused_until ||
                           difference_seconds(*run.paused_until, now) > ALERT_PAUSE_SECONDS)) {
    // Paused at 10:00, the end is 11:00; a clock set back to 09:30 leaves 5400 s, more than the
    // 3600 of a full pause, so the pause ends.
    resume_alerts(state);
  }
  if (run.stale) {
    run.alerts = compute_alerts(state, alert_rules_of(state.settings));
    run.stale = false;
  }
  // The first look, and a clock set back, start from now: what lies behind
  // is not announced, what comes again is.
  if (!run.last_check || *run.last_check > now) run.last_check = now;
  const std::vector<Alert> due = alerts_due(run.alerts, *run.last_check, now);
  // Moves on during a pause too, so alerts that fell due in it are not shown after it.
  run.last_check = now;
  if (!run.paused_until) show(state, due);
}

std::optional<UtcDateTime> next_alert_wake(const AppState& state) {
  const AlertRunState& run = state.alert_run;
  // Alerts due before the pause ends would not be shown, so they need no wake.
  if (run.paused_until) return run.paused_until;
  return next_alert_time(run.alerts, now_of(state));
}

void pause_alerts(AppState& state) {
  // Pausing again while paused starts a new full hour from now.
  set_pause(state, add_seconds(now_of(state), ALERT_PAUSE_SECONDS));
  set_status_message(state, "Alerts paused for 1 hour");
}

void resume_alerts(AppState& state) {
  set_pause(state, std::nullopt);
}

std::string pause_menu_label(const AppState& state) {
  return state.alert_run.paused_until ? "Resume Alerts" : "Pause Alerts for 1 Hour";
}

}  // namespace orbilane
