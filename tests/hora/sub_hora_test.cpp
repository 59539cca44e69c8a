/*
 * Checks how build_sub_horas cuts one hora into consecutive parts and which planet each part gets.
 * The tests reduce the returned parts to plain lists, either second offsets from START or lords in
 * order, and compare them with literal tables. Only the last test compares a whole SubHora.
 */
#include "hora/sub_hora.h"

#include <gtest/gtest.h>

#include <vector>

#include "astronomy/test_printers.h"

namespace orbilane {
namespace {

const UtcDateTime START{CivilDate{2026, 3, 5}, 40000, 0};

// Gives n + 1 numbers for n parts: each start, then the end of the last part. The input must not
// be empty, because back() is called on it.
std::vector<std::int64_t> offsets_from_start(const std::vector<SubHora>& sub_horas) {
  std::vector<std::int64_t> offsets;
  for (const auto& s : sub_horas) offsets.push_back(difference_seconds(s.start, START));
  offsets.push_back(difference_seconds(sub_horas.back().end, START));
  return offsets;
}

TEST(SubHoras, BoundariesAreFlooredFromTheStartOfTheHora) {
  struct Case {
    std::int64_t length;
    std::uint64_t count;
    std::vector<std::int64_t> boundaries;
  };
  // For 3599 seconds in 7 parts, boundary 6 is floor(6 x 3599 / 7) = floor(3084.86) = 3084, so the
  // last part lasts 515 seconds and the others 514.
  const Case cases[] = {
      {3600, 1, {0, 3600}},
      {3600, 5, {0, 720, 1440, 2160, 2880, 3600}},
      // floor(k x 4001 / 12); the last is 4001 - 3667 = 334 seconds long.
      {4001, 12, {0, 333, 666, 1000, 1333, 1667, 2000, 2333, 2667, 3000, 3334, 3667, 4001}},
      {3599, 7, {0, 514, 1028, 1542, 2056, 2570, 3084, 3599}},
      // A count of 0 is taken as 1.
      {3600, 0, {0, 3600}},
  };
  for (const auto& c : cases) {
    const auto sub_horas = build_sub_horas(START, add_seconds(START, c.length), Planet::sun,
                                           c.count, SubHoraOrder::weekday);
    EXPECT_EQ(offsets_from_start(sub_horas), c.boundaries) << c.length << " / " << c.count;
    for (std::size_t i = 0; i < sub_horas.size(); ++i) {
      EXPECT_EQ(sub_horas[i].number, i + 1);
      if (i > 0) {
        // The offsets leave out the ends of the inner parts, so a gap or overlap between
        // neighbours would show only here.
        EXPECT_EQ(sub_horas[i].start, sub_horas[i - 1].end);
      }
    }
  }
}

TEST(SubHoras, LordsContinueThroughTheChosenOrderFromTheHoraLord) {
  using enum Planet;
  struct Case {
    Planet hora_lord;
    SubHoraOrder order;
    std::uint64_t count;
    std::vector<Planet> lords;
  };
  // Eight parts are one more than the seven planets, so the eighth lord must be the first one
  // again.
  const Case cases[] = {
      {mars, SubHoraOrder::weekday, 8, {mars, mercury, jupiter, venus, saturn, sun, moon, mars}},
      {mars, SubHoraOrder::chaldean, 8, {mars, sun, venus, mercury, moon, saturn, jupiter, mars}},
      {saturn, SubHoraOrder::weekday, 3, {saturn, sun, moon}},
      {moon, SubHoraOrder::chaldean, 1, {moon}},
  };
  for (const auto& c : cases) {
    const auto sub_horas =
        build_sub_horas(START, add_seconds(START, 3600), c.hora_lord, c.count, c.order);
    std::vector<Planet> lords;
    for (const auto& s : sub_horas) lords.push_back(s.lord);
    EXPECT_EQ(lords, c.lords) << planet_name(c.hora_lord) << " " << enum_word(c.order);
  }
}

TEST(SubHoras, TheSingleSubHoraIsTheHoraItself) {
  const UtcDateTime end = add_seconds(START, 3721);
  const auto sub_horas = build_sub_horas(START, end, Planet::venus, 1, SubHoraOrder::chaldean);
  ASSERT_EQ(sub_horas.size(), 1u);
  EXPECT_EQ(sub_horas[0], (SubHora{1, START, end, Planet::venus}));
}

}  // namespace
}  // namespace orbilane
