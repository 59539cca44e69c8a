/*
 * Puts alerts into words for the notification and converts between settings words and values. The
 * summary and body are built from the alert's own instants, so they need no alert rules. The
 * parsers return nothing for input that does not match exactly.
 */
#include "alerts/alert_text.h"

#include <algorithm>

#include <fmt/format.h>

#include "hora/clock_text.h"

namespace orbilane {
namespace {

std::string subject_of(const AlertRule& rule) {
  if (rule.is_hora) {
    return fmt::format("{} {} Hora", planet_glyph(rule.lord), planet_name(rule.lord));
  }
  return std::string(alert_period_name(rule.period));
}

std::optional<unsigned> two_digits(std::string_view text) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    return std::nullopt;
  }
  return static_cast<unsigned>((text[0] - '0') * 10 + (text[1] - '0'));
}

}  // namespace

std::string alert_summary(const Alert& alert) {
  // Recovers the lead from the alert itself: at 11:50 for a moment of 12:00 gives 600 s, so 10
  // min.
  const std::int64_t lead = difference_seconds(alert.moment, alert.at) / 60;
  if (lead <= 0) return fmt::format("{} now", subject_of(alert.rule));
  return fmt::format("{} in {} min", subject_of(alert.rule), lead);
}

std::string alert_body(const Alert& alert, const ZoneId& zone, bool clock_24h,
                       std::string_view place) {
  std::string times = format_clock_time(alert.moment, zone, clock_24h, false);
  if (alert.end != alert.moment) {
    times += " to " + format_clock_time(alert.end, zone, clock_24h, false);
  }
  if (place.empty()) return times;
  return fmt::format("{} \u00B7 {}", times, place);
}

std::optional<AlertPeriod> alert_period_named(std::string_view word) {
  const auto it = std::find(ALERT_PERIOD_WORDS.begin(), ALERT_PERIOD_WORDS.end(), word);
  if (it == ALERT_PERIOD_WORDS.end()) return std::nullopt;
  // The position in the word list becomes the enum value, so both must keep the same order.
  return static_cast<AlertPeriod>(it - ALERT_PERIOD_WORDS.begin());
}

std::optional<ClockMinute> parse_clock_minute(std::string_view text) {
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  const auto hour = two_digits(text.substr(0, 2));
  const auto minute = two_digits(text.substr(3, 2));
  // "24:00" passes the digit checks and is refused here; "6:05" already fails on its length.
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  return ClockMinute{static_cast<std::uint8_t>(*hour), static_cast<std::uint8_t>(*minute)};
}

std::string clock_minute_text(ClockMinute clock) {
  return fmt::format("{:02}:{:02}", clock.hour, clock.minute);
}

}  // namespace orbilane
