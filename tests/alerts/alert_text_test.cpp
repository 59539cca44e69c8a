/*
 * Checks the wording of alerts and the spellings the settings accept, comparing results with
 * literal values. One test formats three hand-built alerts in Kolkata time. The other turns period
 * words and clock texts back into values, where a rejected text gives nullopt.
 */
#include "alerts/alert_text.h"

#include <gtest/gtest.h>

namespace orbilane {
namespace {

TEST(AlertText, SummaryAndBody) {
  const ZoneId kolkata = ZoneId::from_name("Asia/Kolkata");
  const UtcDateTime start = utc_at({2026, 3, 5}, 6, 21, 0);  // 11:51 AM IST
  const UtcDateTime end = utc_at({2026, 3, 5}, 7, 31, 0);    // 1:01 PM IST
  const AlertRule rahu{false, {}, AlertPeriod::rahu_kalam};
  const AlertRule jupiter{true, Planet::jupiter, {}};
  const AlertRule sunrise{false, {}, AlertPeriod::sunrise};
  const struct {
    Alert alert;
    std::string summary;
    std::string body;
  } cases[] = {
      {{rahu, add_minutes(start, -10), start, end},
       "Rahu Kalam in 10 min",
       "11:51 AM to 1:01 PM \u00B7 Pune"},
      {{jupiter, start, start, end}, "\u2643 Jupiter Hora now", "11:51 AM to 1:01 PM \u00B7 Pune"},
      {{sunrise, add_minutes(start, -120), start, start},
       "Sunrise in 120 min",
       "11:51 AM \u00B7 Pune"},
  };
  // The summary's minutes are the gap between the alert and its moment: ten minutes before 11:51
  // reads "in 10 min", no gap reads "now". The sunrise case has equal start and end, so its body
  // shows one time without "to".
  for (const auto& c : cases) {
    EXPECT_EQ(alert_summary(c.alert), c.summary);
    EXPECT_EQ(alert_body(c.alert, kolkata, false, "Pune"), c.body);
  }
  // With the flag true the clock runs to 24 hours, and an empty place name drops the separator
  // along with the name.
  EXPECT_EQ(alert_body(cases[0].alert, kolkata, true, ""), "11:51 to 13:01");
}

TEST(AlertText, SettingsSpellings) {
  // The words must stand in the order of the enum, since the index serves as both.
  for (std::size_t i = 0; i < ALERT_PERIOD_COUNT; ++i) {
    EXPECT_EQ(alert_period_named(ALERT_PERIOD_WORDS[i]), static_cast<AlertPeriod>(i));
  }
  // Matching is case-sensitive.
  EXPECT_EQ(alert_period_named("Rahu_Kalam"), std::nullopt);
  EXPECT_EQ(alert_period_named(""), std::nullopt);

  const struct {
    const char* text;
    std::optional<ClockMinute> clock;
  } cases[] = {
      {"22:00", ClockMinute{22, 0}},  {"06:05", ClockMinute{6, 5}}, {"00:00", ClockMinute{0, 0}},
      {"23:59", ClockMinute{23, 59}}, {"24:00", std::nullopt},      {"12:60", std::nullopt},
      {"6:00", std::nullopt},         {"06-00", std::nullopt},      {"", std::nullopt},
      {"+6:00", std::nullopt},        {"06:00 ", std::nullopt},
  };
  // Hours and minutes both need two digits, so "6:00" fails where "06:05" passes.
  for (const auto& c : cases) EXPECT_EQ(parse_clock_minute(c.text), c.clock) << c.text;
}

}  // namespace
}  // namespace orbilane
