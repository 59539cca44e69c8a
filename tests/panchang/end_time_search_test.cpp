#include "panchang/end_time_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <optional>

#include "linear_sky.h"

namespace orbilane {
namespace {

using testing::LinearAngle;

const UtcDateTime START = utc_at(CivilDate{2026, 3, 5}, 11, 20, 0);

struct SearchCase {
  const char* name;
  double start_deg;
  double rate_deg_per_hour;
  double boundary_deg;
  std::int64_t window_hours;
  // Seconds after the start at which the angle reaches the boundary; nullopt
  // when it never does within the window.
  std::optional<double> crossing_seconds;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << std::setprecision(10) << c.start_deg << "->" << c.boundary_deg << " deg at "
      << c.rate_deg_per_hour << "/h in " << c.window_hours << " h";
}

class EndTimeSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(EndTimeSearch, EndsWithinTwoSecondsAfterTheCrossing) {
  const SearchCase& c = GetParam();
  const LinearAngle angle{START, c.start_deg, c.rate_deg_per_hour};
  const UtcDateTime end = find_limb_end(angle, START, c.boundary_deg, c.window_hours);
  const std::int64_t elapsed = difference_seconds(end, START);
  ASSERT_TRUE(c.crossing_seconds.has_value());
  EXPECT_GE(static_cast<double>(elapsed), *c.crossing_seconds - 1e-6) << c.name;
  EXPECT_LT(static_cast<double>(elapsed), *c.crossing_seconds + 2.0) << c.name;
  EXPECT_EQ(end.nanoseconds, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Crossings, EndTimeSearch,
    ::testing::Values(
        // Within 1e-5 degrees counts as already there: the start itself.
        SearchCase{"boundary at the start", 100.0, 0.5, 100.0, 30, 0.0},
        SearchCase{"boundary 0.9e-5 ahead", 100.0, 0.5, 100.000009, 30, 0.0},
        // Just past the threshold: caught by the first hourly step, then bisected
        // down to the second after the start.
        SearchCase{"boundary 2e-5 ahead", 100.0, 0.5, 100.00002, 30, 0.00002 / 0.5 * 3600.0},
        SearchCase{"mid-window crossing", 100.0, 0.5, 105.0, 30, 36000.0},
        SearchCase{"crossing exactly on an hourly step", 10.0, 1.0, 13.0, 30, 3.0 * 3600.0},
        // 360 normalises to 0: the end is when the angle wraps round.
        SearchCase{"boundary 360 is the wrap to 0", 355.0, 1.0, 360.0, 30, 5.0 * 3600.0},
        SearchCase{"boundary above 360", 5.0, 1.0, 372.0, 30, 7.0 * 3600.0},
        SearchCase{"start angle above 360", 725.0, 1.0, 12.0, 30, 7.0 * 3600.0},
        SearchCase{"crossing in the last hour", 0.0, 0.5, 8.9, 18, 8.9 / 0.5 * 3600.0}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

struct NoCrossingCase {
  const char* name;
  double rate_deg_per_hour;
  double boundary_deg;
};

// Without a crossing the result still lies inside the window.
TEST(EndTimeSearchWithoutCrossing, StaysInsideTheWindow) {
  const NoCrossingCase cases[] = {
      {"angle does not move", 0.0, 50.0},
      {"boundary beyond the window", 0.5, 40.0},
      // Moving backwards puts every step near 360 of advance: past the 45
      // degree band, so not a crossing of a boundary 20 degrees ahead.
      {"angle moving backwards", -1.0, 40.0},
  };
  for (const NoCrossingCase& c : cases) {
    const LinearAngle angle{START, 20.0, c.rate_deg_per_hour};
    const UtcDateTime end = find_limb_end(angle, START, c.boundary_deg, 30);
    EXPECT_GT(end, START) << c.name;
    EXPECT_LE(end, add_hours(START, 30)) << c.name;
  }
}

// A step that jumps by more than the band past the boundary is a wrap of the
// angle, not a crossing; the scan goes on to the real crossing later.
TEST(EndTimeSearchWithoutCrossing, AJumpPastTheBandIsNotACrossing) {
  const auto angle = [](UtcDateTime t) {
    const std::int64_t s = difference_seconds(t, START);
    if (s > 0 && s <= 3600) return 80.0;  // 70 degrees ahead after the first hour
    return 10.0 + 1.0 * static_cast<double>(s) / 3600.0;
  };
  const UtcDateTime end = find_limb_end(angle, START, 15.0, 30);
  EXPECT_EQ(difference_seconds(end, START), 5 * 3600);
}

}  // namespace
}  // namespace orbilane
