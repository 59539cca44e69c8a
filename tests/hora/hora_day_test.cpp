/*
 * Checks the division of a day into 24 Horas, the lookup of the Hora and Sub-Hora at an instant or
 * clock time, and the choice of the date an instant belongs to. Schedules are built with and
 * without calibration, which moves sunrise and sunset outwards, and compared with the computed sun
 * times. The date choice uses the computed sunrise, while the default schedule starts at the
 * calibrated one, so a short window before sunrise belongs to the previous date although that
 * date's schedule has ended. Further cases cover dates without a sunset and nights in which the
 * clocks change.
 */
#include "hora/hora_day.h"

#include <gtest/gtest.h>

#include "astronomy/test_printers.h"

#include "support/dates.h"

namespace orbilane {
namespace {

using testing::date;

// Goes through the application settings instead of filling in the configuration directly, so the
// default place, zone and sunrise definition apply to these tests.
EngineConfig new_york(HoraSystem system = HoraSystem::proportional, std::uint32_t sub_horas = 6) {
  AppSettings settings;  // New York, the first sunrise definition, weekday order
  settings.hora_system = system;
  settings.sub_horas_per_hora = sub_horas;
  return engine_config(settings);
}

// GoogleTest's fatal assertions cannot be used in a function that returns a value. A polar result
// is therefore recorded as a failure, and the caller goes on with an empty day.
HoraDay day_of(const HoraDayResult& result) {
  EXPECT_TRUE(std::holds_alternative<HoraDay>(result));
  return std::holds_alternative<HoraDay>(result) ? std::get<HoraDay>(result) : HoraDay{};
}

// The sun times before any calibration. std::get throws if the date has no sunrise or sunset, so
// this is for ordinary dates.
SunTimes computed_sun(CivilDate d, const EngineConfig& config) {
  return std::get<SunTimes>(sun_times(d, config.sunrise_definition, config.latitude,
                                      config.longitude, config.sunrise_offset_minutes));
}

TEST(HoraDay, LordsFollowTheChaldeanSequenceFromTheDayLord) {
  using enum Planet;
  // 2026-03-08 is a Sunday, 2026-03-09 the Monday after it.
  const HoraDay sunday = day_of(build_hora_day(date(2026, 3, 8), new_york()));
  EXPECT_EQ(sunday.weekday, 6);
  EXPECT_EQ(sunday.day_lord, sun);
  EXPECT_EQ(sunday.horas[0].lord, sun);
  EXPECT_EQ(sunday.horas[1].lord, venus);
  EXPECT_EQ(sunday.horas[2].lord, mercury);
  // Twenty-four steps on from Sunday's first Hora is Monday's first: the Moon.
  const Planet twenty_fifth = CHALDEAN_ORDER[24 % 7];
  const HoraDay monday = day_of(build_hora_day(date(2026, 3, 9), new_york()));
  EXPECT_EQ(monday.day_lord, moon);
  EXPECT_EQ(monday.horas[0].lord, moon);
  EXPECT_EQ(twenty_fifth, moon);
  for (std::size_t i = 0; i < HORAS_PER_DAY; ++i) {
    // The 3 is the Moon's place in the sequence. The fifth Hora, i = 4, wraps round to place 0,
    // the Sun.
    EXPECT_EQ(monday.horas[i].lord, CHALDEAN_ORDER[(3 + i) % 7]) << i;
    EXPECT_EQ(monday.horas[i].index, i);
    EXPECT_EQ(monday.horas[i].number, i + 1);
    EXPECT_EQ(monday.horas[i].is_day, i < 12);
    EXPECT_EQ(monday.horas[i].sub_horas.front().lord, monday.horas[i].lord);
  }
}

TEST(HoraDay, ProportionalHorasSplitDayAndNightIntoTwelveEach) {
  const CivilDate summer = date(2024, 6, 21);
  const EngineConfig config = new_york();
  const HoraDay day = day_of(build_hora_day_uncalibrated(summer, config));
  const SunTimes sun = computed_sun(summer, config);
  // Sunrise 09:25:24Z, sunset 00:30:33Z: a day of 54309 s, so 4525.75 s per Hora.
  EXPECT_EQ(day.sunrise, sun.sunrise);
  EXPECT_EQ(day.sunset, sun.sunset);
  // The reported length is rounded, 4525.75 to 4526, and the boundaries are not built from it.
  EXPECT_EQ(day.day_hora_seconds, 4526);
  EXPECT_GT(day.day_hora_seconds, 3600);
  EXPECT_LT(day.night_hora_seconds, 3600);
  EXPECT_EQ(difference_seconds(day.horas[1].start, day.sunrise), 4525);    // floor(54309 / 12)
  // Each start is worked out from sunrise and rounded down once. Adding up rounded lengths would
  // drift: 11 x 4526 is 49786, not 49783, and the 13th Hora would miss sunset.
  EXPECT_EQ(difference_seconds(day.horas[11].start, day.sunrise), 49783);  // floor(11 x 54309 / 12)
  EXPECT_EQ(day.horas[12].start, day.sunset);
  EXPECT_EQ(day.horas[23].end, day.next_sunrise);
  for (std::size_t i = 1; i < HORAS_PER_DAY; ++i) {
    EXPECT_EQ(day.horas[i].start, day.horas[i - 1].end) << i;
  }
}

TEST(HoraDay, EqualHorasAreAnHourEachFromSunrise) {
  // The day is still built from the real sun times; they set where the first Hora begins, and the
  // later ones follow by the clock.
  const HoraDay day = day_of(build_hora_day(date(2024, 6, 21), new_york(HoraSystem::equal60_min)));
  EXPECT_EQ(day.day_hora_seconds, 3600);
  EXPECT_EQ(day.night_hora_seconds, 3600);
  // Sunset is long after twelve hours in June; the 13th Hora does not wait.
  EXPECT_EQ(difference_seconds(day.horas[12].start, day.sunrise), 12 * 3600);
  EXPECT_LT(day.horas[12].start, day.sunset);
  EXPECT_EQ(difference_seconds(day.horas[23].end, day.sunrise), 24 * 3600);
  // The schedule ends exactly 24 hours after sunrise, whereas the next sunrise comes at a slightly
  // different time of day, so the two do not meet.
  EXPECT_NE(day.horas[23].end, day.next_sunrise);
  // Day and night are told apart by the index, so Horas before the June sunset already count as
  // night from the 13th on.
  for (std::size_t i = 0; i < HORAS_PER_DAY; ++i) EXPECT_EQ(day.horas[i].is_day, i < 12);
}

TEST(HoraDay, CalibrationWidensTheDayAroundTheComputedSunriseAndSunset) {
  const CivilDate d = date(2026, 3, 5);
  const EngineConfig config = new_york();
  const SunTimes today = computed_sun(d, config);
  const SunTimes tomorrow = computed_sun(date(2026, 3, 6), config);
  const HoraDay calibrated = day_of(build_hora_day(d, config));
  // Sunrise moves 118 s earlier and sunset 113 s later, which makes the twelve day Horas 231 s
  // longer in total. The night loses the same amount, since it starts 113 s later and ends 118 s
  // earlier.
  EXPECT_EQ(difference_seconds(today.sunrise, calibrated.horas[0].start), 118);
  EXPECT_EQ(difference_seconds(calibrated.horas[12].start, today.sunset), 113);
  EXPECT_EQ(difference_seconds(tomorrow.sunrise, calibrated.horas[23].end), 118);
  const HoraDay plain = day_of(build_hora_day_uncalibrated(d, config));
  EXPECT_EQ(plain.horas[0].start, today.sunrise);
  EXPECT_EQ(plain.horas[12].start, today.sunset);
  EXPECT_EQ(plain.horas[23].end, tomorrow.sunrise);
}

TEST(HoraDay, APolarDateFailsAndAPolarNextDateEndsTheDayAfter24Hours) {
  AppSettings settings;
  settings.latitude = 65.8;
  settings.longitude = -180.0;
  settings.timezone = "Etc/UTC";
  const EngineConfig config = engine_config(settings);
  // Sun times that do not exist come back as an error value carrying a readable message, not as an
  // exception.
  const auto failed = build_hora_day(date(2024, 6, 17), config);
  ASSERT_TRUE(std::holds_alternative<PolarDayError>(failed));
  EXPECT_EQ(std::get<PolarDayError>(failed).message(),
            "No sunset on 2024-06-17 at this latitude (polar midnight sun).");
  // The day before still has a sunrise; its night runs to 24 h after it.
  for (const bool calibrated : {false, true}) {
    const HoraDay day = day_of(calibrated ? build_hora_day(date(2024, 6, 16), config)
                                          : build_hora_day_uncalibrated(date(2024, 6, 16), config));
    // The 24 hours are counted from this day's own sunrise, so the result holds with and without
    // calibration.
    EXPECT_EQ(difference_seconds(day.next_sunrise, day.sunrise), 24 * 3600);
    EXPECT_EQ(day.horas[23].end, day.next_sunrise);
  }
}

TEST(HoraPosition, BoundariesBelongToTheHoraTheyStart) {
  const HoraDay day = day_of(build_hora_day(date(2026, 3, 5), new_york()));
  struct Case {
    UtcDateTime instant;
    std::uint32_t hora, sub_hora;
  };
  const Hora& first = day.horas[0];
  const Hora& last = day.horas[23];
  // Boundaries are tested one second to either side, at the start of a Sub-Hora, at the change
  // from day to night style counting inside the schedule, and beyond both of its ends.
  const Case cases[] = {
      {first.start, 0, 0},
      {add_seconds(first.sub_horas[1].start, -1), 0, 0},
      {first.sub_horas[1].start, 0, 1},
      {first.end, 1, 0},
      {add_seconds(day.horas[5].end, -1), 5, 5},
      {day.horas[5].end, 6, 0},
      // The end of the last Hora still belongs to it.
      {last.end, 23, 5},
      // Outside the day: clamped to the first or the last Sub-Hora.
      {add_seconds(first.start, -1), 0, 0},
      {add_seconds(last.end, 1), 23, 5},
      {add_days(last.end, 3), 23, 5},
  };
  for (const auto& c : cases) {
    const HoraPosition position = find_hora_position(day, c.instant);
    EXPECT_EQ(position.hora_index, c.hora) << ::testing::PrintToString(c.instant);
    EXPECT_EQ(position.sub_hora_index, c.sub_hora) << ::testing::PrintToString(c.instant);
    EXPECT_EQ(position.hora, day.horas[c.hora]);
    EXPECT_EQ(position.sub_hora, day.horas[c.hora].sub_horas[c.sub_hora]);
    // For an instant clamped to the end of the day, the next change is the end of the last
    // Sub-Hora and so already lies in the past.
    EXPECT_EQ(position.next_change, position.sub_hora.end);
    EXPECT_EQ(position.date, day.date);
  }
}

TEST(VedicDate, InstantsBeforeTheComputedSunriseBelongToThePreviousDate) {
  const EngineConfig config = new_york();
  const CivilDate d = date(2026, 3, 5);
  const SunTimes sun = computed_sun(d, config);
  struct Case {
    UtcDateTime instant;
    CivilDate expected;
  };
  // The comparison takes the local date first and then steps back one date if the instant is
  // before that date's computed sunrise. Sunrise itself belongs to the new date.
  const Case cases[] = {
      {sun.sunrise, d},
      {add_seconds(sun.sunrise, -1), date(2026, 3, 4)},
      // Inside the calibration window: the calibrated schedule of today has
      // begun, but the date is still yesterday's.
      {add_seconds(sun.sunrise, -118), date(2026, 3, 4)},
      // 23:30 local is 04:30Z of the next UTC date, still the local 5th.
      {utc_at(date(2026, 3, 6), 4, 30, 0), d},
      // 00:30 local on the 6th is before the 6th's sunrise.
      {utc_at(date(2026, 3, 6), 5, 30, 0), d},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vedic_date_of(c.instant, config), c.expected) << ::testing::PrintToString(c.instant);
  }
}

TEST(VedicDate, InTheCalibrationWindowThePreviousDayIsClampedToItsLastSubHora) {
  const EngineConfig config = new_york();
  const SunTimes sun = computed_sun(date(2026, 3, 5), config);
  // Sixty seconds before the computed sunrise lies inside the 118 s by which the calibrated
  // sunrise comes earlier.
  const UtcDateTime instant = add_seconds(sun.sunrise, -60);
  const CivilDate vedic = vedic_date_of(instant, config);
  ASSERT_EQ(vedic, date(2026, 3, 4));
  const HoraDay previous = day_of(build_hora_day(vedic, config));
  // Shows that the instant really lies past the previous schedule, so the position below comes
  // from clamping and not from an ordinary match.
  EXPECT_GT(instant, previous.horas[23].end);
  const HoraPosition position = find_hora_position(previous, instant);
  EXPECT_EQ(position.hora_index, 23u);
  EXPECT_EQ(position.sub_hora_index, 5u);
}

TEST(VedicDate, APolarDateFallsBackToTheLocalDate) {
  AppSettings settings;
  // This close to the pole the sun does not set in June, so there is no sunrise to compare with.
  // One second past midnight therefore keeps the local date and does not step back.
  settings.latitude = 89.9;
  settings.timezone = "Etc/UTC";
  EXPECT_EQ(vedic_date_of(utc_at(date(2024, 6, 21), 0, 0, 1), engine_config(settings)),
            date(2024, 6, 21));
}

TEST(HoraPosition, ClockTimesBeforeTheLocalSunriseAreTheNightPart) {
  const EngineConfig config = new_york();
  const HoraDay day = day_of(build_hora_day(date(2026, 3, 5), config));
  const LocalDateTime local_sunrise = day.zone.to_local(day.sunrise);  // 06:19:34 EST
  ASSERT_EQ(local_sunrise.hour(), 6u);
  struct Case {
    unsigned h, m, s;
    UtcDateTime instant;
  };
  // A clock time before the local sunrise is read on the following date: 2:00 becomes 07:00Z on
  // the 6th, while 12:00 stays on the 5th. The time of sunrise itself still opens the day.
  const Case cases[] = {
      {2, 0, 0, utc_at(date(2026, 3, 6), 7, 0, 0)},
      {12, 0, 0, utc_at(date(2026, 3, 5), 17, 0, 0)},
      {local_sunrise.hour(), local_sunrise.minute(), local_sunrise.second(), day.sunrise},
      {23, 59, 59, utc_at(date(2026, 3, 6), 4, 59, 59)},
      // An hour of 24 or more reads as noon.
      {24, 0, 0, utc_at(date(2026, 3, 5), 17, 0, 0)},
  };
  for (const auto& c : cases) {
    const HoraPosition got = hora_position_at_clock_time(day, c.h, c.m, c.s);
    const HoraPosition want = find_hora_position(day, c.instant);
    EXPECT_EQ(got.hora_index, want.hora_index) << c.h << ":" << c.m << ":" << c.s;
    EXPECT_EQ(got.sub_hora_index, want.sub_hora_index) << c.h << ":" << c.m << ":" << c.s;
  }
  // Confirms that 2:00 lands in the night half of this day, not before its start.
  EXPECT_FALSE(hora_position_at_clock_time(day, 2, 0, 0).hora.is_day);
}

TEST(HoraPosition, SkippedClockTimesUseSunriseAndRepeatedOnesTheirFirstInstant) {
  const EngineConfig config = new_york();
  // The night of Saturday 2026-03-07 runs into the spring-forward morning.
  const HoraDay spring = day_of(build_hora_day(date(2026, 3, 7), config));
  // 2:30 does not exist on that Sunday, because the clocks jump from 2:00 to 3:00. The fallback is
  // the day's own sunrise, hence the first Sub-Hora of the first Hora.
  const HoraPosition skipped = hora_position_at_clock_time(spring, 2, 30, 0);
  EXPECT_EQ(skipped.hora_index, 0u);
  EXPECT_EQ(skipped.sub_hora_index, 0u);
  // The night of Saturday 2026-10-31 runs into the fall-back morning: 01:30
  // happens at 05:30Z (EDT) and again at 06:30Z (EST).
  const HoraDay autumn = day_of(build_hora_day(date(2026, 10, 31), config));
  const HoraPosition repeated = hora_position_at_clock_time(autumn, 1, 30, 0);
  const HoraPosition first = find_hora_position(autumn, utc_at(date(2026, 11, 1), 5, 30, 0));
  EXPECT_EQ(repeated.hora_index, first.hora_index);
  EXPECT_EQ(repeated.sub_hora_index, first.sub_hora_index);
  // The two instants at 1:30 fall in different Sub-Horas, so the equalities above do tell the
  // first from the second.
  EXPECT_NE(first.sub_hora,
            find_hora_position(autumn, utc_at(date(2026, 11, 1), 6, 30, 0)).sub_hora);
}

}  // namespace
}  // namespace orbilane
