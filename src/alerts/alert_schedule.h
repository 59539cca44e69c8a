// When the user's alerts fall: before the Hora of chosen lords, before the
// daily periods and sunrise, less a lead time, outside quiet hours. Pure:
// the caller brings the days the window shows and the present instant.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "astronomy/time_zone.h"
#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"
#include "hora/hora_day.h"
#include "hora/planet.h"
#include "panchang/panchang_day.h"

namespace orbilane {

inline constexpr std::size_t ALERT_PERIOD_COUNT = EnumWords<AlertPeriod>::words.size();
inline constexpr const auto& ALERT_PERIOD_WORDS = EnumWords<AlertPeriod>::words;
inline constexpr std::array<std::string_view, ALERT_PERIOD_COUNT> ALERT_PERIOD_NAMES{
    "Rahu Kalam", "Yamaganda", "Gulikai Kalam",  "Dur Muhurtam",
    "Varjyam",    "Abhijit",   "Brahma Muhurta", "Sunrise"};

constexpr std::string_view alert_period_name(AlertPeriod period) {
  return ALERT_PERIOD_NAMES[static_cast<std::size_t>(period)];
}

// An alert found this long after its time (the machine slept through it)
// is dropped: a late "in 10 min" would be wrong.
inline constexpr std::int64_t ALERT_LATE_LIMIT_SECONDS = 120;

struct AlertRules {
  std::vector<Planet> hora_lords;
  std::vector<AlertPeriod> periods;
  int lead_minutes = 10;  // taken within 0..120
  std::optional<QuietHours> quiet_hours;

  bool operator==(const AlertRules&) const = default;
};

// Which rule an alert comes from: the next alert of the same rule takes the
// place of the one before it.
struct AlertRule {
  bool is_hora = false;
  Planet lord = Planet::sun;                     // when is_hora
  AlertPeriod period = AlertPeriod::rahu_kalam;  // otherwise

  bool operator==(const AlertRule&) const = default;
};

struct Alert {
  AlertRule rule;
  UtcDateTime at;      // when to show it: the moment less the lead time
  UtcDateTime moment;  // the start of the Hora or period
  UtcDateTime end;     // its end (the moment itself for sunrise)

  bool operator==(const Alert&) const = default;
};

// One Vedic day as the window shows it: its Hora schedule and its
// Panchang's instants (the periods and the sunrise the Panchang shows).
struct AlertDay {
  const HoraDay* hora_day = nullptr;
  const PanchangInstants* panchang = nullptr;
};

// Every alert of the days, in order of `at` (a moment two days share is
// announced once), without those that quiet hours hold back. The lead time
// may put an alert into the day before its moment, so the caller passes the
// present day and the next.
std::vector<Alert> alerts_of_days(const AlertRules& rules, std::span<const AlertDay> days,
                                  const ZoneId& zone);

// The alerts to show now: those whose time is after `last_check` and not
// after `now`, and at most two minutes old.
std::vector<Alert> alerts_due(std::span<const Alert> alerts, UtcDateTime last_check,
                              UtcDateTime now);

// When the next alert after `now` falls, for the frame loop's wait.
std::optional<UtcDateTime> next_alert_time(std::span<const Alert> alerts, UtcDateTime now);

// Whether quiet hours hold back an alert shown at `instant`.
bool in_quiet_hours(const QuietHours& quiet, UtcDateTime instant, const ZoneId& zone);

}  // namespace orbilane
