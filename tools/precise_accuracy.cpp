// How far the two calculations lie from the Swiss Ephemeris reference table
// that scripts/make-precise-reference.py writes with swetest:
//
//     precise_accuracy tests/data/precise_reference.tsv
//
// prints, for each kind of quantity, the median, the 95th percentile and the
// largest difference of the precise and of the standard calculation, and the
// goal of the precise one. The exit status is 1 when the precise calculation
// misses a goal (or the table cannot be read), so the tests run it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "astronomy/calculation.h"
#include "astronomy/planet_positions.h"
#include "astronomy/swiss_ephemeris.h"
#include "panchang/panchang_day.h"

namespace orbilane {
namespace {

// One data line of the table. The quantity is the key that run() looks up in the maps of Computed,
// so its spelling must match the keys made here. The reference is Unix seconds for a time and
// degrees for a longitude.
struct Row {
  std::string place;
  CivilDate date;
  double latitude = 0.0;
  double longitude = 0.0;
  std::string quantity;
  double reference = 0.0;
};

// A line of the printed report. Both vectors hold absolute differences in the given unit, and only
// the precise ones are held to the goal.
struct Group {
  const char* title;
  const char* unit;
  double goal;  // the precise calculation's largest allowed difference
  std::vector<double> precise;
  std::vector<double> standard;
};

// Failure is reported through problem, which stays empty on success. A table with only comments
// and blank lines gives no rows and no problem, so the caller checks for both.
std::vector<Row> read_table(const char* path, std::string& problem) {
  std::ifstream in(path);
  if (!in) {
    problem = fmt::format("cannot read {}", path);
    return {};
  }
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Row row;
    std::string date, latitude, longitude, reference;
    std::getline(fields, row.place, '\t');
    std::getline(fields, date, '\t');
    std::getline(fields, latitude, '\t');
    std::getline(fields, longitude, '\t');
    std::getline(fields, row.quantity, '\t');
    std::getline(fields, reference, '\t');
    const auto parsed = parse_civil_date(date);
    // A line with too few tabs leaves the later strings empty, so testing the last field catches
    // it. One bad line discards the rows already read.
    if (!parsed || reference.empty()) {
      problem = fmt::format("unreadable line: {}", line);
      return {};
    }
    row.date = *parsed;
    row.latitude = std::stod(latitude);
    row.longitude = std::stod(longitude);
    row.reference = std::stod(reference);
    rows.push_back(row);
  }
  return rows;
}

double seconds_of(UtcDateTime instant) {
  return static_cast<double>(unix_seconds(instant));
}

// Takes the shorter way round the circle. For 359.9999 and 0.0001 degrees the plain difference is
// 359.9998, but 360 minus that is 0.0002 degrees, which gives 0.72 arc seconds.
double arc_seconds_apart(double a, double b) {
  const double d = std::fabs(normalize_degrees(a - b));
  return std::min(d, 360.0 - d) * 3600.0;
}

// Everything both calculations give for one place and date.
struct Computed {
  // Filled before add_limbs_and_moon() runs, which copies its instants into times.
  PanchangInstants panchang;
  std::map<std::string, double> times;      // Unix seconds
  std::map<std::string, double> longitude;  // degrees
};

// The keys run from sunrise_0 to sunrise_3 and carry the numeric value of SunriseDefinition.
// Renumbering that enum would compare a result with the reference of another definition.
void add_sun_times(Computed& c, const Row& row, Calculation calculation) {
  for (int d = 0; d < 4; ++d) {
    const SunTimesResult result = sun_times(row.date, static_cast<SunriseDefinition>(d),
                                            row.latitude, row.longitude, 0.0, calculation);
    // When there is no SunTimes result the keys are left out, and the lookup in run() then finds
    // nothing instead of a false time.
    if (const auto* times = std::get_if<SunTimes>(&result)) {
      c.times[fmt::format("sunrise_{}", d)] = seconds_of(times->sunrise);
      c.times[fmt::format("sunset_{}", d)] = seconds_of(times->sunset);
    }
  }
}

void add_limbs_and_moon(Computed& c) {
  const LimbTimes& limbs = c.panchang.limbs;
  c.times["tithi_end"] = seconds_of(limbs.tithi_end);
  c.times["karana_end"] = seconds_of(limbs.karana_end);
  c.times["nakshatra_end"] = seconds_of(limbs.nakshatra_end);
  c.times["yoga_end"] = seconds_of(limbs.yoga_end);
  if (c.panchang.moon) {
    c.times["moonrise"] = seconds_of(c.panchang.moon->moonrise);
    c.times["moonset"] = seconds_of(c.panchang.moon->moonset);
  }
}

Computed precise_of(const Row& row) {
  Computed c;
  c.panchang = panchang_instants(row.date, row.latitude, row.longitude, Calculation::precise);
  add_sun_times(c, row, Calculation::precise);
  add_limbs_and_moon(c);
  const PrecisePositions p =
      precise_positions(utc_at(row.date, 12, 0, 0), row.latitude, row.longitude);
  // The names are in the order of p.bodies, and there must be at least PRECISE_BODY_COUNT of them.
  const char* names[] = {"sun",     "moon",  "mars",   "mercury",
                         "jupiter", "venus", "saturn", "mean_node"};
  for (std::size_t k = 0; k < PRECISE_BODY_COUNT; ++k)
    c.longitude[names[k]] = p.bodies[k].longitude_deg;
  c.longitude["ascendant"] = p.ascendant_deg;
  return c;
}

// Uses the same keys as precise_of(), so one quantity name finds both results. The longitudes come
// from several functions, all taken at 12:00 UTC of the date as in precise_of().
Computed standard_of(const Row& row) {
  Computed c;
  c.panchang = panchang_instants(row.date, row.latitude, row.longitude, Calculation::standard);
  add_sun_times(c, row, Calculation::standard);
  add_limbs_and_moon(c);
  const UtcDateTime noon = utc_at(row.date, 12, 0, 0);
  const double jd = julian_day(noon);
  const SiderealSunMoon sun_moon = sidereal_sun_moon(noon);
  const KeplerPositions planets = kepler_positions(jd);
  c.longitude["sun"] = sun_moon.sun_longitude_deg;
  c.longitude["moon"] = sun_moon.moon_longitude_deg;
  const char* names[] = {"mars", "mercury", "jupiter", "venus", "saturn"};
  for (std::size_t k = 0; k < KEPLER_PLANET_COUNT; ++k)
    c.longitude[names[k]] = planets.longitude_deg[k];
  c.longitude["mean_node"] = rahu_longitude(jd);
  c.longitude["ascendant"] = ascendant_longitude(jd, row.latitude, row.longitude);
  return c;
}

// Nearest-rank percentile, without interpolation. With 10 values, 0.5 gives rank 5 (index 4) and
// 0.95 gives ceil(9.5) = 10, the largest. The vector is passed by value because sorting must not
// disturb the caller's.
double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const auto at =
      static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  return values[std::min(values.size() - 1, at == 0 ? 0 : at - 1)];
}

std::string summary(const std::vector<double>& values) {
  return fmt::format("{:9.2f} {:9.2f} {:9.2f}", percentile(values, 0.5), percentile(values, 0.95),
                     percentile(values, 1.0));
}

int run(const char* path) {
  std::string problem;
  const std::vector<Row> rows = read_table(path, problem);
  if (!problem.empty() || rows.empty()) {
    std::cerr << "precise_accuracy: " << (problem.empty() ? "empty table" : problem) << '\n';
    return 1;
  }
  // group_of() refers to these by index, so their order matters. It also hands out pointers to
  // them, so the vector must not grow afterwards.
  std::vector<Group> groups{
      {"Tithi ends", "s", 2.0, {}, {}},         {"all limb ends", "s", 2.0, {}, {}},
      {"sunrise and sunset", "s", 2.0, {}, {}}, {"moonrise and moonset", "s", 30.0, {}, {}},
      {"planets and nodes", "\"", 1.0, {}, {}}, {"ascendant", "\"", 1.0, {}, {}},
  };
  // The order of the tests matters: tithi_end counts in two groups and must be caught before the
  // general _end test. Plain "moon" is a longitude, while moonrise and moonset are times. Whatever
  // matches nothing falls to planets and nodes.
  const auto group_of = [&](const std::string& q) -> std::vector<Group*> {
    if (q == "tithi_end") return {&groups[0], &groups[1]};
    if (q.ends_with("_end")) return {&groups[1]};
    if (q.starts_with("sunrise") || q.starts_with("sunset")) return {&groups[2]};
    if (q.starts_with("moon") && q != "moon") return {&groups[3]};
    if (q == "ascendant") return {&groups[5]};
    return {&groups[4]};
  };

  // Rows that share place, date and coordinates differ only in quantity, so both calculations run
  // once for them.
  std::map<std::tuple<std::string, std::int64_t, double, double>, std::pair<Computed, Computed>>
      cache;
  int missing = 0;
  for (const Row& row : rows) {
    const auto key = std::tuple{row.place, days_from_civil(row.date), row.latitude, row.longitude};
    auto found = cache.find(key);
    if (found == cache.end()) {
      found = cache.emplace(key, std::pair{precise_of(row), standard_of(row)}).first;
    }
    const auto& [precise, standard] = found->second;
    // The map that holds the quantity decides the unit: seconds for times, arc seconds for
    // longitudes.
    const auto difference = [&](const Computed& c) -> std::optional<double> {
      if (const auto t = c.times.find(row.quantity); t != c.times.end()) {
        return std::fabs(t->second - row.reference);
      }
      if (const auto l = c.longitude.find(row.quantity); l != c.longitude.end()) {
        return arc_seconds_apart(l->second, row.reference);
      }
      return std::nullopt;
    };
    const auto ours = difference(precise);
    if (!ours) {
      std::cerr << fmt::format("{} {}: no precise {}\n", row.place, format_civil_date(row.date),
                               row.quantity);
      // A single missing precise value makes the whole run fail, even when each group meets its
      // goal.
      ++missing;
      continue;
    }
    for (Group* group : group_of(row.quantity)) {
      group->precise.push_back(*ours);
      // A value the standard calculation lacks is just left out, so its statistics may rest on
      // fewer rows.
      if (const auto theirs = difference(standard)) group->standard.push_back(*theirs);
      if (*ours > group->goal) {
        std::cerr << fmt::format("{} {}: {} off by {:.2f}{}\n", row.place,
                                 format_civil_date(row.date), row.quantity, *ours, group->unit);
      }
    }
  }

  std::cout << fmt::format("{} reference values from {}\n\n", rows.size(), path);
  std::cout << fmt::format("{:<22}{:>5} {:>29}  {:>29}  {:>6}\n", "quantity", "unit",
                           "precise: median  p95  max", "standard: median  p95  max", "goal");
  bool met = missing == 0;
  for (const Group& g : groups) {
    // The 1.0 percentile is the maximum. A group without values counts as missed, so the table
    // must cover all the groups.
    const bool ok = !g.precise.empty() && percentile(g.precise, 1.0) <= g.goal;
    met = met && ok;
    std::cout << fmt::format("{:<22}{:>5} {}  {}  {:>5.0f} {}\n", g.title, g.unit,
                             summary(g.precise), summary(g.standard), g.goal,
                             ok ? "met" : "MISSED");
  }
  return met ? 0 : 1;
}

}  // namespace
}  // namespace orbilane

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: precise_accuracy REFERENCE.tsv\n";
    // Status 2 keeps wrong usage apart from a missed goal.
    return 2;
  }
  return orbilane::run(argv[1]);
}
