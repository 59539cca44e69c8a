/*
 * Checks the arithmetic on UtcDateTime, which holds a date, a second of the day and nanoseconds:
 * adding and subtracting seconds, ordering, conversion to and from the system clock, and date
 * formatting. The cases concentrate on carries across midnight and on the ends of the calendar,
 * the years -32767 and 32767, where results stop instead of wrapping.
 */
#include "astronomy/utc_date_time.h"

#include <gtest/gtest.h>

#include "astronomy/test_printers.h"

#include <chrono>

namespace orbilane {
namespace {

// Stores the fields as given, without carrying, so expected values do not depend on the functions
// under test.
UtcDateTime at(int y, int m, int d, unsigned sec, std::uint32_t nanos = 0) {
  return UtcDateTime{CivilDate{y, static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(d)}, sec,
                     nanos};
}

TEST(UtcDateTime, AddingSecondsCarriesAcrossDatesMonthsAndYears) {
  struct Case {
    UtcDateTime from;
    std::int64_t seconds;
    UtcDateTime expected;
  };
  // In the fifth row ten days back from January 1 is December 22; 3600 - 7200 = -3600 then borrows
  // one more day, giving December 21 at 82800.
  const Case cases[] = {
      {at(2026, 3, 5, 86399), 1, at(2026, 3, 6, 0)},
      {at(2026, 3, 5, 0), -1, at(2026, 3, 4, 86399)},
      {at(2024, 2, 28, 43200), 86400, at(2024, 2, 29, 43200)},
      {at(2023, 12, 31, 80000, 5), 10000, at(2024, 1, 1, 3600, 5)},
      {at(2024, 1, 1, 3600), -10 * 86400 - 7200, at(2023, 12, 21, 82800)},
      {at(1970, 1, 1, 0), 0, at(1970, 1, 1, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(add_seconds(c.from, c.seconds), c.expected)
        << format_civil_date(c.from.date) << " + " << c.seconds;
  }
}

// Built before main(), as constants of other files are.
const UtcDateTime STATIC_INSTANT = utc_at(CivilDate{2026, 3, 5}, 10, 0, 0);

// The order in which globals of different source files are initialised is unspecified, so utc_at
// must not rely on another file's global that is set up at run time.
TEST(UtcDateTime, InstantsBuiltDuringStaticInitialisationAreRight) {
  EXPECT_EQ(STATIC_INSTANT, at(2026, 3, 5, 36000));
}

TEST(UtcDateTime, AddingAbsurdAmountsSaturatesInsteadOfOverflowing) {
  const UtcDateTime far_future = add_seconds(at(2026, 1, 1, 0), INT64_MAX);
  // Only the date is checked; it must stop at the last day of the calendar.
  EXPECT_EQ(far_future.date, (CivilDate{32767, 12, 31}));
  const UtcDateTime far_past = add_seconds(at(2026, 1, 1, 0), INT64_MIN);
  EXPECT_EQ(far_past.date, (CivilDate{-32767, 1, 1}));
}

TEST(UtcDateTime, DifferenceIsTruncatedTowardZero) {
  struct Case {
    UtcDateTime later;
    UtcDateTime earlier;
    std::int64_t expected;
  };
  // In the last row the clocks differ by one second less 1 ns, which truncates to 0 even though
  // the date changes.
  const Case cases[] = {
      {at(2026, 3, 6, 0), at(2026, 3, 5, 0), 86400},
      {at(2026, 3, 5, 10, 900'000'000), at(2026, 3, 5, 9), 1},   // 1.9 s
      {at(2026, 3, 5, 9), at(2026, 3, 5, 10, 900'000'000), -1},  // -1.9 s
      {at(2026, 3, 5, 10, 100), at(2026, 3, 5, 10, 200), 0},     // -100 ns
      {at(2026, 3, 5, 11, 100), at(2026, 3, 5, 10, 200), 0},     // 0.9999999 s
      {at(2026, 3, 5, 0), at(2026, 3, 4, 86399, 1), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(difference_seconds(c.later, c.earlier), c.expected)
        << c.later.seconds_of_day << "." << c.later.nanoseconds << " - " << c.earlier.seconds_of_day
        << "." << c.earlier.nanoseconds;
  }
}

TEST(UtcDateTime, OrdersByDateThenSecondsThenNanoseconds) {
  EXPECT_LT(at(2026, 3, 4, 86399, 999'999'999), at(2026, 3, 5, 0));
  EXPECT_LT(at(2026, 3, 5, 10, 999'999'999), at(2026, 3, 5, 11));
  EXPECT_LT(at(2026, 3, 5, 10, 1), at(2026, 3, 5, 10, 2));
  EXPECT_EQ(at(2026, 3, 5, 10, 2), at(2026, 3, 5, 10, 2));
}

TEST(UtcDateTime, ConvertsToAndFromSystemClockWithNanoseconds) {
  using namespace std::chrono;
  // Needs a system_clock that counts nanoseconds, as libstdc++'s does; a coarser clock would not
  // accept this sum without a cast.
  const system_clock::time_point point =
      system_clock::time_point{seconds{1772704800} + nanoseconds{123456789}};
  const UtcDateTime instant = from_time_point(point);
  EXPECT_EQ(instant, at(2026, 3, 5, 36000, 123456789));
  EXPECT_EQ(to_time_point(instant), point);
  // Before the epoch the nanoseconds still count forward within the second.
  const UtcDateTime before = from_time_point(system_clock::time_point{nanoseconds{-1}});
  // -1 ns splits into second -1 and 999,999,999 ns, because rounding goes down, not toward zero.
  EXPECT_EQ(before, at(1969, 12, 31, 86399, 999'999'999));
}

TEST(UtcDateTime, NeighbouringDatesStopAtTheEndsOfTheCalendar) {
  EXPECT_EQ(next_date(CivilDate{2024, 2, 28}), (CivilDate{2024, 2, 29}));
  EXPECT_EQ(previous_date(CivilDate{2026, 1, 1}), (CivilDate{2025, 12, 31}));
  // The last date is its own successor, so a loop that steps with next_date cannot count on the
  // date changing.
  EXPECT_EQ(next_date(CivilDate{32767, 12, 31}), (CivilDate{32767, 12, 31}));
  EXPECT_EQ(previous_date(CivilDate{-32767, 1, 1}), (CivilDate{-32767, 1, 1}));
}

TEST(UtcDateTime, BuildsClockTimesOfADate) {
  EXPECT_EQ(midnight_of(CivilDate{2026, 3, 5}), at(2026, 3, 5, 0));
  EXPECT_EQ(utc_at(CivilDate{2026, 3, 5}, 6, 12, 30), at(2026, 3, 5, 22350));
  // Hour 24 is accepted and carries into the next date.
  EXPECT_EQ(utc_at(CivilDate{2026, 3, 5}, 24, 0, 0), at(2026, 3, 6, 0));
}

TEST(UtcDateTime, FormatsDatesWithFourDigitYears) {
  EXPECT_EQ(format_civil_date(CivilDate{2026, 3, 5}), "2026-03-05");
  EXPECT_EQ(format_civil_date(CivilDate{987, 12, 31}), "0987-12-31");
  // The minus sign comes on top of the four digits.
  EXPECT_EQ(format_civil_date(CivilDate{-44, 3, 15}), "-0044-03-15");
}

}  // namespace
}  // namespace orbilane
