// The alerts of the running program: they follow the days the window shows,
// go out as desktop notifications when due, tell the frame loop when the
// next one falls, and can be paused for an hour.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "alerts/alert_schedule.h"
#include "astronomy/utc_date_time.h"

namespace orbilane {

struct AppState;

inline constexpr std::int64_t ALERT_PAUSE_SECONDS = 3600;

struct AlertRunState {
  // The alerts of the present Vedic day and the next, in time order.
  std::vector<Alert> alerts;
  // Recompute before the next look (a new day, new settings, a clock jump).
  bool stale = true;
  // Up to when the alerts have been looked at; nothing before the first look.
  std::optional<UtcDateTime> last_check;
  std::optional<UtcDateTime> paused_until;
  // The missing notifier has been logged.
  bool reported_no_notifier = false;
};

AlertRules alert_rules_of(const AppSettings& settings);

// Each frame: ends a pause whose hour is over, recomputes the alerts when
// they went stale, and shows those that fell due since the last look (unless
// paused). An alert more than two minutes late is dropped.
void follow_alerts(AppState& state);

// When the frame loop has to wake for the alerts: the next alert, or the end
// of a pause (so the menu says "Pause" again on time).
std::optional<UtcDateTime> next_alert_wake(const AppState& state);

void pause_alerts(AppState& state);
void resume_alerts(AppState& state);
// The menu entry's words: "Pause Alerts for 1 Hour" or "Resume Alerts".
std::string pause_menu_label(const AppState& state);

}  // namespace orbilane
