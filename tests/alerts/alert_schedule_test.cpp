#include "alerts/alert_schedule.h"

#include <gtest/gtest.h>

#include <variant>

#include "astronomy/engine_config.h"
#include "export/hora_day_fixture.h"

namespace orbilane {
namespace {

// Thursday 2026-03-05 in Kolkata, every Hora an hour from 06:15 IST, and
// hand-set periods so that every expected time is plain.
struct KolkataDay {
  HoraDay hora_day = testing::kolkata_day();
  PanchangInstants panchang;
  ZoneId zone = ZoneId::from_name("Asia/Kolkata");

  KolkataDay() {
    panchang.reference.sunrise = utc_at({2026, 3, 5}, 0, 43, 0);  // 06:13 IST
    panchang.periods.rahu_kalam = {utc_at({2026, 3, 5}, 7, 45, 0), utc_at({2026, 3, 5}, 9, 15, 0)};
    // 04:30 IST: inside night-time quiet hours.
    panchang.periods.brahma_muhurta = {utc_at({2026, 3, 4}, 23, 0, 0),
                                       utc_at({2026, 3, 4}, 23, 48, 0)};
  }
  std::vector<Alert> alerts(const AlertRules& rules) const {
    const AlertDay day{&hora_day, &panchang};
    return alerts_of_days(rules, std::span(&day, 1), zone);
  }
};

UtcDateTime ist(unsigned hour, unsigned minute, CivilDate date = {2026, 3, 5}) {
  return add_minutes(utc_at(date, hour, minute, 0), -330);
}

TEST(AlertSchedule, LeadTimesLordsAndPeriods) {
  const KolkataDay day;
  const struct {
    const char* name;
    AlertRules rules;
    std::vector<UtcDateTime> at;
  } cases[] = {
      {"nothing chosen", {}, {}},
      {"Rahu Kalam, 10 min", {{}, {AlertPeriod::rahu_kalam}, 10, {}}, {ist(13, 5)}},
      {"at the moment itself", {{}, {AlertPeriod::rahu_kalam}, 0, {}}, {ist(13, 15)}},
      {"lead beyond 120 taken as 120", {{}, {AlertPeriod::rahu_kalam}, 500, {}}, {ist(11, 15)}},
      {"negative lead taken as 0", {{}, {AlertPeriod::rahu_kalam}, -5, {}}, {ist(13, 15)}},
      // Jupiter rules Horas 1, 8, 15 and 22 of a Thursday.
      {"Jupiter's Horas",
       {{Planet::jupiter}, {}, 5, {}},
       {ist(6, 10), ist(13, 10), ist(20, 10), ist(3, 10, {2026, 3, 6})}},
      // The sunrise is the Panchang's, as the window shows it.
      {"sunrise and Brahma Muhurta, in time order",
       {{}, {AlertPeriod::sunrise, AlertPeriod::brahma_muhurta}, 15, {}},
       {ist(4, 15), ist(5, 58)}},
  };
  for (const auto& c : cases) {
    std::vector<UtcDateTime> at;
    for (const Alert& alert : day.alerts(c.rules)) {
      at.push_back(alert.at);
      EXPECT_EQ(difference_seconds(alert.moment, alert.at),
                60 * std::clamp(c.rules.lead_minutes, 0, MAX_ALERT_LEAD_MINUTES))
          << c.name;
    }
    EXPECT_EQ(at, c.at) << c.name;
  }
}

TEST(AlertSchedule, QuietHours) {
  const ZoneId kolkata = ZoneId::from_name("Asia/Kolkata");
  const QuietHours night{{22, 0}, {6, 0}};
  const QuietHours office{{9, 0}, {17, 0}};
  const QuietHours none{{8, 0}, {8, 0}};
  const struct {
    QuietHours quiet;
    UtcDateTime at;
    bool quiet_then;
  } cases[] = {
      {night, ist(22, 0), true},  {night, ist(23, 59), true},  {night, ist(0, 0), true},
      {night, ist(5, 59), true},  {night, ist(6, 0), false},   {night, ist(21, 59), false},
      {office, ist(12, 0), true}, {office, ist(8, 59), false}, {office, ist(17, 0), false},
      {none, ist(8, 0), false},   {none, ist(20, 0), false},
  };
  for (const auto& c : cases) {
    const LocalDateTime local = kolkata.to_local(c.at);
    EXPECT_EQ(in_quiet_hours(c.quiet, c.at, kolkata), c.quiet_then)
        << local.hour() << ":" << local.minute();
  }
  // Across midnight, the Brahma Muhurta alert (04:15) is held back and the
  // daytime one kept.
  const KolkataDay day;
  const auto alerts =
      day.alerts({{}, {AlertPeriod::brahma_muhurta, AlertPeriod::rahu_kalam}, 15, night});
  ASSERT_EQ(alerts.size(), 1U);
  EXPECT_EQ(alerts[0].rule.period, AlertPeriod::rahu_kalam);
}

TEST(AlertSchedule, DueOnceAndNeverMoreThanTwoMinutesLate) {
  const KolkataDay day;
  const auto alerts = day.alerts({{}, {AlertPeriod::rahu_kalam}, 10, {}});
  const UtcDateTime at = ist(13, 5);
  const struct {
    const char* name;
    UtcDateTime last_check;
    UtcDateTime now;
    bool due;
  } cases[] = {
      {"not yet", add_seconds(at, -2), add_seconds(at, -1), false},
      {"on time", add_seconds(at, -1), at, true},
      {"a frame later", add_seconds(at, -1), add_seconds(at, 1), true},
      {"already shown", at, add_seconds(at, 1), false},
      {"two minutes late", add_seconds(at, -1), add_seconds(at, 120), true},
      {"after a sleep", add_seconds(at, -600), add_seconds(at, 121), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(alerts_due(alerts, c.last_check, c.now).size(), c.due ? 1U : 0U) << c.name;
  }
  EXPECT_EQ(next_alert_time(alerts, add_seconds(at, -1)), at);
  EXPECT_EQ(next_alert_time(alerts, at), std::nullopt);
}

// Real days from the engines: New York across the change to daylight
// saving time, and a polar night.
TEST(AlertSchedule, RealDaysAcrossDaylightSavingAndThePolarNight) {
  EngineConfig config;
  config.zone = ZoneId::from_name("America/New_York");
  // The Vedic day of Saturday 2026-03-07 ends after the clocks went forward.
  std::vector<HoraDay> hora_days;
  std::vector<PanchangInstants> panchangs;
  for (const CivilDate date : {CivilDate{2026, 3, 7}, CivilDate{2026, 3, 8}}) {
    hora_days.push_back(std::get<HoraDay>(build_hora_day(date, config)));
    panchangs.push_back(panchang_instants(date, config.latitude, config.longitude));
  }
  const std::array<AlertDay, 2> days{
      {{&hora_days[0], &panchangs[0]}, {&hora_days[1], &panchangs[1]}}};
  const AlertRules rules{{Planet::sun}, {AlertPeriod::sunrise}, 30, {}};
  const auto alerts = alerts_of_days(rules, days, config.zone);
  ASSERT_FALSE(alerts.empty());
  for (std::size_t i = 0; i < alerts.size(); ++i) {
    // The lead is real time, whatever the wall clock did in between.
    EXPECT_EQ(difference_seconds(alerts[i].moment, alerts[i].at), 1800);
    if (i > 0) {
      EXPECT_LT(alerts[i - 1].at, alerts[i].at);
    }
  }
  // Quiet hours read the wall clock in force at the alert: the sunrise alert
  // of 8 March falls in EDT.
  const UtcDateTime sunrise_alert = add_minutes(panchangs[1].reference.sunrise, -30);
  const LocalDateTime local = config.zone.to_local(sunrise_alert);
  EXPECT_EQ(config.zone.offset_seconds_at(sunrise_alert), -4 * 3600);
  const QuietHours until_then{
      {0, 0}, {static_cast<std::uint8_t>(local.hour()), static_cast<std::uint8_t>(local.minute())}};
  EXPECT_FALSE(in_quiet_hours(until_then, sunrise_alert, config.zone));
  EXPECT_TRUE(in_quiet_hours(until_then, add_seconds(sunrise_alert, -60), config.zone));

  // Tromsø in the polar night: no Hora day and stand-in Panchang times, so
  // no alert at all.
  const PanchangInstants polar = panchang_instants({2026, 12, 16}, 69.65, 18.96);
  ASSERT_TRUE(polar.reference.stand_in);
  const AlertDay polar_day{nullptr, &polar};
  EXPECT_TRUE(
      alerts_of_days({{Planet::sun}, {AlertPeriod::sunrise, AlertPeriod::rahu_kalam}, 0, {}},
                     std::span(&polar_day, 1), config.zone)
          .empty());
}

}  // namespace
}  // namespace orbilane
