/*
 * Turns Vedic days into a sorted list of alerts and answers questions about that list by time.
 * alerts_of_days gathers Hora and period alerts through add_day, drops those inside quiet hours,
 * then sorts and removes repeats. alerts_due and next_alert_time read such a list against instants
 * passed in, and next_alert_time relies on its order by `at`. No state is kept here: the caller
 * holds the list and the time of its last look.
 */
#include "alerts/alert_schedule.h"

#include <algorithm>

namespace orbilane {
namespace {

// The periods' ranges, indexed by AlertPeriod (sunrise apart).
const TimeRange* period_range(const MuhurtaPeriods& periods, AlertPeriod period) {
  switch (period) {
    case AlertPeriod::rahu_kalam:
      return &periods.rahu_kalam;
    case AlertPeriod::yamaganda:
      return &periods.yamaganda;
    case AlertPeriod::gulikai_kalam:
      return &periods.gulikai_kalam;
    case AlertPeriod::dur_muhurtam:
      return &periods.dur_muhurtam;
    case AlertPeriod::varjyam:
      return &periods.varjyam;
    case AlertPeriod::abhijit:
      return &periods.abhijit;
    case AlertPeriod::brahma_muhurta:
      return &periods.brahma_muhurta;
    case AlertPeriod::sunrise:
      return nullptr;
  }
  return nullptr;
}

int minutes_of_day(ClockMinute clock) {
  return clock.hour * 60 + clock.minute;
}

void add_alert(std::vector<Alert>& alerts, AlertRule rule, UtcDateTime moment, UtcDateTime end,
               int lead_minutes) {
  alerts.push_back({rule, add_minutes(moment, -lead_minutes), moment, end});
}

void add_day(std::vector<Alert>& alerts, const AlertRules& rules, const AlertDay& day,
             int lead_minutes) {
  if (day.hora_day != nullptr) {
    for (const Hora& hora : day.hora_day->horas) {
      if (std::find(rules.hora_lords.begin(), rules.hora_lords.end(), hora.lord) ==
          rules.hora_lords.end()) {
        continue;
      }
      add_alert(alerts, {true, hora.lord, {}}, hora.start, hora.end, lead_minutes);
    }
  }
  // A polar date's periods hang on stand-in times, not on a real sunrise and
  // sunset: nothing there is worth waking anyone for.
  if (day.panchang == nullptr || day.panchang->reference.stand_in) return;
  for (const AlertPeriod period : rules.periods) {
    const AlertRule rule{false, {}, period};
    // A null range marks sunrise, which is an instant: its alert gets the same moment and end, and
    // alert_body then prints one time.
    if (const TimeRange* range = period_range(day.panchang->periods, period)) {
      add_alert(alerts, rule, range->start, range->end, lead_minutes);
    } else {
      const UtcDateTime sunrise = day.panchang->reference.sunrise;
      add_alert(alerts, rule, sunrise, sunrise, lead_minutes);
    }
  }
}

}  // namespace

bool in_quiet_hours(const QuietHours& quiet, UtcDateTime instant, const ZoneId& zone) {
  const int from = minutes_of_day(quiet.from);
  const int to = minutes_of_day(quiet.to);
  // Equal ends mean no quiet hours; the wrapped case below would otherwise hold back the whole
  // day.
  if (from == to) return false;
  const LocalDateTime local = zone.to_local(instant);
  const int now = static_cast<int>(local.hour() * 60 + local.minute());
  // The start counts as quiet, the end does not. A range over midnight needs either half: 22:00 to
  // 07:00 is 1320 to 420, so 23:30 (1410) and 06:59 (419) are quiet and 07:00 (420) is not.
  return from < to ? (now >= from && now < to) : (now >= from || now < to);
}

std::vector<Alert> alerts_of_days(const AlertRules& rules, std::span<const AlertDay> days,
                                  const ZoneId& zone) {
  // A negative lead would put an alert after its moment.
  const int lead = std::clamp(rules.lead_minutes, 0, MAX_ALERT_LEAD_MINUTES);
  std::vector<Alert> alerts;
  for (const AlertDay& day : days) add_day(alerts, rules, day, lead);
  if (rules.quiet_hours) {
    std::erase_if(alerts, [&](const Alert& alert) {
      // The time of showing decides, not the moment: with quiet hours ending at 07:00, a 07:05
      // moment with 10 minutes' lead is dropped, as it would show at 06:55.
      return in_quiet_hours(*rules.quiet_hours, alert.at, zone);
    });
  }
  std::sort(alerts.begin(), alerts.end(), [](const Alert& a, const Alert& b) {
    return a.at != b.at                       ? a.at < b.at
           : a.rule.is_hora != b.rule.is_hora ? a.rule.is_hora
                                              : a.rule.period < b.rule.period;
  });
  // Neighbouring days can hold the same moment (a Hora day's last Hora ends
  // where the next begins): one alert for it.
  alerts.erase(std::unique(alerts.begin(), alerts.end(),
                           [](const Alert& a, const Alert& b) {
                             // `end` is left out, so two days that differ on it still give one
                             // alert.
                             return a.rule == b.rule && a.moment == b.moment;
                           }),
               alerts.end());
  return alerts;
}

std::vector<Alert> alerts_due(std::span<const Alert> alerts, UtcDateTime last_check,
                              UtcDateTime now) {
  std::vector<Alert> due;
  for (const Alert& alert : alerts) {
    // Open at `last_check` and closed at `now`: when each look starts where the last one stopped,
    // no alert is taken twice.
    if (alert.at <= last_check || alert.at > now) continue;
    if (difference_seconds(now, alert.at) > ALERT_LATE_LIMIT_SECONDS) continue;
    due.push_back(alert);
  }
  return due;
}

std::optional<UtcDateTime> next_alert_time(std::span<const Alert> alerts, UtcDateTime now) {
  const auto it = std::find_if(alerts.begin(), alerts.end(),
                               [&](const Alert& alert) { return alert.at > now; });
  if (it == alerts.end()) return std::nullopt;
  return it->at;
}

}  // namespace orbilane
