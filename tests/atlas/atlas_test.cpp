/*
 * Checks how tab-separated text becomes an atlas, how names are folded for comparison, and which
 * places a query finds and in what order. Searches run first on the small fixture, parsed anew by
 * each test that uses it, and then on the places file in the source tree, parsed once and shared
 * by its suite. Both go through labels_of, which turns the indices a search returns into labels,
 * so an expectation covers the order and the label's wording together. Parsing gives either an
 * Atlas or an AtlasProblem, and the tests ask which one is held before they read it.
 */
#include "atlas/atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astronomy/time_zone.h"

namespace orbilane {
namespace {

// Small on purpose: namesakes of different sizes, a diacritic, a name that
// holds another as a later word and one that holds it mid-word.
constexpr std::string_view FIXTURE =
    "# name, region, country, latitude, longitude, zone, population\n"
    "London\tOntario\tCanada\t42.9834\t-81.2330\tAmerica/Toronto\t346765\n"
    "London\tEngland\tUnited Kingdom\t51.5085\t-0.1257\tEurope/London\t7556900\n"
    "São Paulo\tSão Paulo\tBrazil\t-23.5475\t-46.6361\tAmerica/Sao_Paulo\t10021295\n"
    "\n"
    "New London\tConnecticut\tUnited States\t41.3557\t-72.0995\tAmerica/New_York\t27620\n"
    "Londonderry\tNorthern Ireland\tUnited Kingdom\t54.9966\t-7.3086\tEurope/London\t83652\n"
    "Kingslondon\t\tNowhere\t0\t0\tEtc/UTC\t20000\n";

Atlas fixture_atlas() {
  // A non-fatal check is used because the ASSERT macros return without a value, which a function
  // returning an Atlas cannot do. If the fixture does not parse, std::get throws and the calling
  // test fails there.
  auto parsed = parse_atlas(FIXTURE);
  EXPECT_TRUE(std::holds_alternative<Atlas>(parsed));
  return std::get<Atlas>(std::move(parsed));
}

std::vector<std::string> labels_of(const Atlas& atlas, std::string_view query,
                                   std::size_t limit = 10) {
  std::vector<std::string> labels;
  // The indices point into the places of this same atlas, and their order is kept as the ranking.
  // The default limit of 10 is above the fixture's six places, so nothing is cut off unless a test
  // asks for it.
  for (const std::size_t i : search_atlas(atlas, query, limit)) {
    labels.push_back(place_label(atlas.places[i]));
  }
  return labels;
}

TEST(AtlasFolding, IgnoresCaseDiacriticsAndPunctuation) {
  // A run of spaces and punctuation becomes one space and vanishes at either end: the full stop
  // and space in "St. John's" give one space, and its apostrophe gives another. One letter may
  // become two, as ß does, so the folded text need not keep the length of the original.
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"São Paulo", "sao paulo"},
      {"  NEW   York ", "new york"},
      {"Straße", "strasse"},
      {"Tromsø", "tromso"},
      {"Hà Nội", "ha noi"},
      {"Kam’yanka-Buz’ka", "kam yanka buz ka"},
      {"St. John's", "st john s"},
      {"Zürich", "zurich"},
      // Other scripts are compared as they are written.
      {"Москва", "Москва"},
      {"", ""},
      {" -,. ", ""},
  };
  for (const auto& [text, folded] : cases) EXPECT_EQ(fold_for_search(text), folded) << text;
}

TEST(AtlasSearch, PrefixThenWordThenAnywhereEachLargestFirst) {
  const Atlas atlas = fixture_atlas();
  // Three names begin with the query, New London has it as a later word and Kingslondon holds it
  // inside a word. The fixture lists the Ontario London before the much larger English one, so
  // keeping the file's order would fail. Kingslondon has no region, and its label leaves no gap
  // for it.
  EXPECT_EQ(
      labels_of(atlas, "london"),
      (std::vector<std::string>{"London, England, United Kingdom", "London, Ontario, Canada",
                                "Londonderry, Northern Ireland, United Kingdom",
                                "New London, Connecticut, United States", "Kingslondon, Nowhere"}));
  EXPECT_EQ(
      labels_of(atlas, "LONDON", 2),
      (std::vector<std::string>{"London, England, United Kingdom", "London, Ontario, Canada"}));
  // The region is spelled exactly like the name here, so the label gives it once.
  EXPECT_EQ(labels_of(atlas, "sao paulo"), std::vector<std::string>{"São Paulo, Brazil"});
  EXPECT_EQ(labels_of(atlas, "São"), std::vector<std::string>{"São Paulo, Brazil"});
}

TEST(AtlasSearch, RegionOrCountryAfterAComma) {
  const Atlas atlas = fixture_atlas();
  EXPECT_EQ(labels_of(atlas, "london, canada"),
            std::vector<std::string>{"London, Ontario, Canada"});
  // The start of a region is enough as a qualifier.
  EXPECT_EQ(labels_of(atlas, "london, ont"), std::vector<std::string>{"London, Ontario, Canada"});
  EXPECT_EQ(labels_of(atlas, "london, united kingdom"),
            (std::vector<std::string>{"London, England, United Kingdom",
                                      "Londonderry, Northern Ireland, United Kingdom"}));
  EXPECT_TRUE(labels_of(atlas, "london, brazil").empty());
}

TEST(AtlasSearch, NothingForAnEmptyOrUnknownQuery) {
  const Atlas atlas = fixture_atlas();
  // A qualifier alone, as in ", canada", finds nothing, although the fixture has a place in
  // Canada.
  for (const std::string_view query : {"", "  ", ",", ", canada", "zzqx"}) {
    EXPECT_TRUE(labels_of(atlas, query).empty()) << "'" << query << "'";
  }
  // An empty qualifier asks nothing more of the place.
  EXPECT_EQ(labels_of(atlas, "london, ").size(), 5u);
}

TEST(AtlasParsing, ADamagedLineIsReportedWithItsNumber) {
  struct Case {
    std::string_view text;
    std::size_t line;
    std::string_view reason;
  };
  const std::vector<Case> cases = {
      {"# header\nPune\tMaharashtra\tIndia\t18.5\t73.8\tAsia/Kolkata\n", 2,
       "expected 7 fields separated by tabs, found 6"},
      {"Pune\tMaharashtra\tIndia\t98.5\t73.8\tAsia/Kolkata\t1\n", 1,
       "the latitude must be a number from -90 to 90"},
      {"Pune\tMaharashtra\tIndia\t18.5\teast\tAsia/Kolkata\t1\n", 1,
       "the longitude must be a number from -180 to 180"},
      {"Pune\tMaharashtra\tIndia\t18.5\t73.8\t\t1\n", 1,
       "the name, country and zone must not be empty"},
      {"Pune\tMaharashtra\tIndia\t18.5\t73.8\tAsia/Kolkata\tmany\n", 1,
       "the population must be a whole number"},
      {"Pu\xffne\tMaharashtra\tIndia\t18.5\t73.8\tAsia/Kolkata\t1\n", 1, "not valid UTF-8"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_atlas(c.text);
    ASSERT_TRUE(std::holds_alternative<AtlasProblem>(parsed)) << c.text;
    EXPECT_EQ(std::get<AtlasProblem>(parsed).line, c.line) << c.text;
    EXPECT_EQ(std::get<AtlasProblem>(parsed).reason, c.reason) << c.text;
  }
}

// The atlas the program carries.
class CarriedAtlas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(std::string(ORBILANE_SOURCE_DIR) + "/assets/atlas/places.tsv",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The string is a temporary that is gone after this statement, so the atlas must not refer to
    // its characters.
    auto parsed = parse_atlas(text.str());
    ASSERT_TRUE(std::holds_alternative<Atlas>(parsed));
    atlas_ = new Atlas(std::get<Atlas>(std::move(parsed)));
  }
  static void TearDownTestSuite() { delete atlas_; }
  // Static because the suite's set-up and tear-down run without a fixture object, and gtest makes
  // a new object for each test. The suite owns the atlas and deletes it after its last test.
  static const Atlas* atlas_;
};
const Atlas* CarriedAtlas::atlas_ = nullptr;

TEST_F(CarriedAtlas, FindsWellKnownPlacesFirst) {
  EXPECT_GE(atlas_->places.size(), 20000u);
  // Zürich keeps its region because "Zurich" is spelled differently, though both fold to the same
  // text.
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"pune", "Pune, Maharashtra, India"},
      {"sao paulo", "São Paulo, Brazil"},
      {"new york", "New York City, New York, United States"},
      {"london", "London, England, United Kingdom"},
      {"london, canada", "London, Ontario, Canada"},
      {"zurich", "Zürich, Zurich, Switzerland"},
  };
  for (const auto& [query, label] : cases) {
    const auto found = labels_of(*atlas_, query, 1);
    ASSERT_EQ(found.size(), 1u) << query;
    EXPECT_EQ(found.front(), label) << query;
  }
}

TEST_F(CarriedAtlas, EveryZoneIsInTheTimeZoneDatabase) {
  std::vector<std::string> unknown;
  for (const Place& place : atlas_->places) {
    // The list is searched just for zones that were not found, and it names a missing zone once
    // however many places use it, which keeps the failure message short.
    if (!ZoneId::find(place.zone) &&
        std::find(unknown.begin(), unknown.end(), place.zone) == unknown.end()) {
      unknown.push_back(place.zone);
    }
  }
  EXPECT_TRUE(unknown.empty()) << ::testing::PrintToString(unknown);
}

}  // namespace
}  // namespace orbilane
