/*
 * Checks how typed text becomes a list of places to offer, what choosing one does to the state,
 * and how time zone names are suggested. Each test builds an AppState over an AppFixture, whose
 * counters and recorded saves show the side effects. Offers come from presets and from an atlas
 * that is loaded when a search first needs it, so the order of searches matters to the load
 * counts.
 */
#include "app/location_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/zone_suggestions.h"
#include "support/results.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::START;

std::vector<std::string> labels(const std::vector<LocationOffer>& offers) {
  std::vector<std::string> out;
  for (const LocationOffer& offer : offers) out.push_back(offer.label);
  return out;
}

TEST(LocationOffers, PresetsFirstThenTheAtlasFromTwoLetters) {
  AppFixture fixture(START);
  AppState state = fixture.make();
  EXPECT_EQ(location_offers(state, "").size(), 22u);
  // One letter narrows the presets, those that start with it first, but does
  // not search the atlas.
  const auto one_letter = labels(location_offers(state, "t"));
  ASSERT_EQ(one_letter.size(), 9u);
  // Toronto, Tirupati and Tokyo begin with the letter; Dallas comes after them because only its TX
  // does.
  EXPECT_EQ(std::vector<std::string>(one_letter.begin(), one_letter.begin() + 4),
            (std::vector<std::string>{"Toronto, Canada", "Tirupati, India", "Tokyo, Japan",
                                      "Dallas, TX"}));
  EXPECT_EQ(fixture.atlas_loads, 0);

  const auto pune = location_offers(state, "pune");
  ASSERT_FALSE(pune.empty());
  EXPECT_EQ(pune.front().label, "Pune, Maharashtra, India");
  EXPECT_FALSE(pune.front().preset);
  const auto new_york = location_offers(state, "new york");
  ASSERT_GE(new_york.size(), 2u);
  EXPECT_EQ(new_york[0].label, "New York, NY");
  EXPECT_TRUE(new_york[0].preset);
  // The preset comes first, and the atlas entry for the same city is still listed under its longer
  // label.
  EXPECT_EQ(new_york[1].label, "New York City, New York, United States");
  // Read once, at the first search.
  EXPECT_EQ(fixture.atlas_loads, 1);
}

TEST(LocationOffers, ChoosingAPlaceMovesSavesAndRecomputesAsAPresetDoes) {
  AppFixture fixture(START);
  AppState state = fixture.make();
  const auto offers = location_offers(state, "pune");
  choose_location(state, offers.front().choice);
  EXPECT_EQ(state.settings.location_name, "Pune, Maharashtra, India");
  EXPECT_DOUBLE_EQ(state.settings.latitude, 18.5196);
  EXPECT_DOUBLE_EQ(state.settings.longitude, 73.8554);
  EXPECT_EQ(state.settings.timezone, "Asia/Kolkata");
  // One choice must lead to exactly one save, and what is saved must equal the settings now in the
  // state.
  ASSERT_EQ(fixture.saves.size(), 1u);
  EXPECT_EQ(fixture.saves.back(), state.settings);
  EXPECT_EQ(std::get<HoraDay>(state.today_day).zone.name(), "Asia/Kolkata");
  // 20:30 IST on 5 March: the Vedic date is still the 5th.
  EXPECT_EQ(state.today, (CivilDate{2026, 3, 5}));
}

TEST(LocationOffers, AnAtlasThatCannotBeReadLeavesThePresetsAndIsNotRetried) {
  AppFixture fixture(START);
  AppServices services = fixture.services();
  int loads = 0;
  services.load_atlas = [&loads]() -> Result<Atlas> {
    ++loads;
    return Failure{"the city atlas /x/places.tsv is missing", FailureKind::missing};
  };
  AppState state = create_state(default_settings(), services);
  // Tokyo is answered from the presets alone. Osaka is not among them, so without the atlas its
  // list is simply empty.
  EXPECT_EQ(labels(location_offers(state, "tokyo")), std::vector<std::string>{"Tokyo, Japan"});
  EXPECT_EQ(labels(location_offers(state, "osaka")), std::vector<std::string>{});
  EXPECT_EQ(state.atlas_error,
            (Failure{"the city atlas /x/places.tsv is missing", FailureKind::missing}));
  EXPECT_EQ(loads, 1);
}

TEST(ZoneSuggestions, MatchLikePlaceNamesAndStopAtAKnownZone) {
  AppFixture fixture(START);
  AppState state = fixture.make();
  struct Case {
    std::string_view typed;
    std::vector<std::string> expected;
  };
  // Letter case and the separators / and _ do not matter: "asia k" finds both Asia zones whose
  // second part begins with K. An abbreviation such as IST gives no suggestion.
  const std::vector<Case> cases = {
      {"kolk", {"Asia/Kolkata"}},
      {"asia k", {"Asia/Kathmandu", "Asia/Kolkata"}},
      {"IST", {}},
      {"new york", {"America/New_York"}},
      {"east", {"US/Eastern"}},
      // Within a rank, in alphabetical order.
      {"o", {"America/New_York", "Asia/Kolkata", "Asia/Tokyo", "Europe/London"}},
      {"", {}},
      // A name the database holds needs no help.
      {"Asia/Tokyo", {}},
  };
  for (const auto& c : cases) {
    // The last argument caps the list at four names, which the single letter o fills.
    EXPECT_EQ(zone_suggestions(state, c.typed, 4), c.expected) << c.typed;
  }
}

}  // namespace
}  // namespace orbilane
