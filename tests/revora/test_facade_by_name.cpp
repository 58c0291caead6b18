// The facade reached by name, as scripts and the inspector reach it: its front doors with typed
// arguments (placements and positions by name or number, banner sizes as text) and its state.
#include <gtest/gtest.h>
#include <string>

#include "engine/registry/Target.h"
#include "tests/revora/AdsRunFixture.h"

using namespace ads_test;

namespace {

// Counts shows of all formats on the ad network together, so a caller compares the number before
// and after a call and does not rely on its absolute value.
std::size_t ad_network_shows(AdsRun& r) {
  std::size_t n = 0;
  for (const platform::JournalEntry* e : r.journal().of_service("ads"))
    if (e->what == "show") ++n;
  return n;
}

TEST(FacadeByName, FrontDoorsTakePlacementsAndPositionsByNameOrNumber) {
  AdsRun r;
  r.start(both_sdks());
  // A handle that works by name on the same component as r.facade, so a change made through one
  // can be checked through the other.
  const engine::Target facade = *engine::Target::of(*r.facade);

  // One string carries all four arguments, separated by spaces: placement, size, ad network
  // position, mediation position.
  ASSERT_TRUE(facade.call("ShowBanner", "Menu 320x50 Top TopCenter"));
  EXPECT_EQ(facade.get("Placeholder_Banner"), "Menu");
  r.run_seconds(1);
  EXPECT_TRUE(r.mediation().view(platform::MediationFormat::Banner, r.facade->MediationBannerUnitID)->visible);

  ASSERT_TRUE(facade.call("showBigBanner", "5 BottomRight 8"));  // LevelComplete, BottomRight by number
  EXPECT_EQ(r.facade->getPlaceholder_BigBanner(), Placeholders::LevelComplete);

  const std::size_t shows = ad_network_shows(r);
  ASSERT_TRUE(facade.call("ShowInterestitial", "Selection"));
  EXPECT_EQ(facade.get("Placeholder_Inter"), "Selection");
  EXPECT_GT(ad_network_shows(r), shows) << "the document puts Selection on the ad network";

  EXPECT_TRUE(facade.call("logEventWithIntValueParameter", "Level_Start level 4"));
  EXPECT_TRUE(facade.set("Placeholder_RV", "Shop"));
  EXPECT_EQ(r.facade->getPlaceholder_RV(), Placeholders::Shop);
  EXPECT_TRUE(facade.set("Placeholder_RV", "42"));  // a placement is an int underneath
  // No placement is named for 42, so the number itself comes back, whereas Selection above reads
  // back as its name.
  EXPECT_EQ(facade.get("Placeholder_RV"), "42");
}

TEST(FacadeByName, ArgumentsOfTheWrongKindAreRefusedAndNothingIsShown) {
  AdsRun r;
  r.start(both_sdks());
  const engine::Target facade = *engine::Target::of(*r.facade);
  const struct {
    const char* op;
    const char* argument;
  } cases[] = {
      {"ShowInterestitial", "Nowhere"},           {"ShowInterestitial", ""},
      {"ShowBanner", "Menu 320x50 Top"},          // a position short
      {"ShowBanner", "Menu tall Top TopCenter"},  // not a size
      {"ShowBanner", "Menu 320x50 Up TopCenter"}, {"initRevora", "Top TopCenter perhaps"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that the single refusal counted below belongs to this call.
    r.world.log().clear();
    EXPECT_FALSE(facade.call(c.op, c.argument)) << c.op << " " << c.argument;
    EXPECT_EQ(lines_containing(r.world.log(), "refused").size(), 1u) << c.op << " " << c.argument;
  }
  // A refused call must stop before it records a placement, so both still hold Default after all
  // six cases.
  EXPECT_EQ(r.facade->getPlaceholder_Inter(), Placeholders::Default);
  EXPECT_EQ(r.facade->getPlaceholder_Banner(), Placeholders::Default);
  r.world.log().clear();
  // The refusal lists the accepted names in full and in order, so a change to the placements has
  // to be matched in this text.
  facade.call("ShowInterestitial", "Nowhere");
  EXPECT_TRUE(r.world.log().contains(
      "refused 'Nowhere': it takes Default|Menu|Selection|Selection1|Selection2|LevelComplete|LevelFailed|GamePlay|"
      "GamePlay1|AdBreak|Revive|Reward|SkipLevel|Shop or its number"));
}

}  // namespace
