/*
 * Checks the store's own coin total, its price and level lists, which store survives when there
 * are several, and when a rewarded video pays. The plain tests attach a store with make_store and
 * call it directly. The StoreVideo tests first bring up the ads package with a loaded video and a
 * total of 100, then show the video and run the world so that its outcome reaches the store.
 * Results are read back from the prefs, the log and the analytics events.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "engine/settings/Settings.h"
#include "frontend/MyStoreHandler.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "revora/AnalyticsManager.h"
#include "revora/PlaceholderReader.h"
#include "revora/RVManager.h"
#include "revora/Revora.h"
#include "revora/RevoraBuilder.h"

using namespace engine;
using game::MyStoreHandler;

namespace {

// Both lists are indexed by the product or level number itself, with 0 filling index 0: product 1
// costs 300 and level 2 pays 150. The range tests below count on three entries in each.
MyStoreHandler& make_store(World& w, const std::string& name, int videoReward = 50) {
  auto& s = w.create(name).add<MyStoreHandler>();
  s.videoReward = videoReward;
  s.costOfProduct = {0, 300, 800};
  s.totalRewardsPerLevel = {0, 100, 150};
  return s;
}

TEST(Store, TwoStoresLeaveOneAliveAcrossSceneLoads) {
  World world;
  MyStoreHandler* first = nullptr;
  world.build([&](World& w) {
    first = &make_store(w, "MyStore", 50);
    make_store(w, "MyStore (1)", 20);
  });
  // Counting waits for a step. By then the second store's whole object has gone, not just its
  // component, so looking up its name finds nothing.
  world.step();
  EXPECT_EQ(MyStoreHandler::myStoreInstance.get(), first);
  EXPECT_EQ(world.find_components<MyStoreHandler>().size(), 1u);
  EXPECT_EQ(world.find("MyStore (1)"), nullptr);

  // The next scene brings its own store; the first one and its open flag carry on.
  first->initStore();
  // The reward of 10 differs from the first store's 50, so the last check can tell which of the
  // two survived the load.
  world.scenes().add("Menu", [](World& w) { make_store(w, "MyStore", 10); });
  world.scenes().load("Menu");
  world.run_frames(2);
  ASSERT_EQ(MyStoreHandler::myStoreInstance.get(), first);
  EXPECT_EQ(world.find_components<MyStoreHandler>().size(), 1u);
  EXPECT_TRUE(first->inMyStoreRewardedAds);
  EXPECT_EQ(first->videoReward, 50);
}

TEST(Store, ItsTotalIsApartFromTheMainWalletAndPricesAreCoveredAtMost) {
  World world;
  MyStoreHandler& store = make_store(world, "MyStore");
  // A decoy: if the store read this key, its total would start at 5000 and the product at 800
  // would count as covered.
  world.prefs().set_int("Score", 5000);
  EXPECT_EQ(store.getTotalCoins(), 0) << "absent reads 0, whatever the main wallet holds";

  store.setTotalCoins(300);
  EXPECT_EQ(world.prefs().get_int("totalCoins_Earned", -1), 300);
  EXPECT_EQ(store.totalCoins, 300);
  EXPECT_EQ(world.prefs().get_int("Score", 0), 5000);

  EXPECT_EQ(store.returnCostOfProduct(1), 300);
  EXPECT_TRUE(store.returnCheckTotalCoinsForProduct(1)) << "a total equal to the price covers it";
  EXPECT_FALSE(store.returnCheckTotalCoinsForProduct(2));
  EXPECT_TRUE(store.buyProduct(1));
  EXPECT_EQ(store.getTotalCoins(), 300) << "the test takes no coins";
  EXPECT_EQ(store.assignCoinsPerLevel(2), 150);
}

TEST(Store, NumbersPastItsListsAreReportedAndNeverCovered) {
  World world;
  MyStoreHandler& store = make_store(world, "MyStore");
  // With the largest total there is, a comparison against the returned price of 0 would succeed. A
  // refusal therefore has to come from the number lying outside the list.
  store.setTotalCoins(INT_MAX);
  for (int product : {3, -1}) {
    SCOPED_TRACE(product);
    EXPECT_EQ(store.returnCostOfProduct(product), 0);
    EXPECT_FALSE(store.returnCheckTotalCoinsForProduct(product));
    EXPECT_FALSE(store.buyProduct(product));
    EXPECT_TRUE(world.log().contains("MyStoreHandler: no price for product " + std::to_string(product) +
                                     " (3 products are priced)"));
  }
  EXPECT_EQ(store.assignCoinsPerLevel(3), 0);
  EXPECT_TRUE(world.log().contains("MyStoreHandler: no coins listed for level 3"));
}

// The package as the bootstrap scene holds it, initialised by the game, with a rewarded video
// loaded for the store's placement (Shop, on the ad-network SDK) and analytics ready.
class StoreVideo : public ::testing::Test {
 protected:
  // The config texts and settings go in before the package is built and its placeholders are read,
  // and the SDK is marked initialised before the load is requested. The second of world time lets
  // the video arrive before a test shows it.
  void SetUp() override {
    TextResources::of(world).add_file("AdsConfig", TB_CONTENT_DIR "/AdsConfig.json");
    TextResources::of(world).add_file("LTVjson", TB_CONTENT_DIR "/LTVjson.json");
    ASSERT_TRUE(Settings::of(world).load_file(TB_CONTENT_DIR "/settings.json"));
    facade = &revora::build_revora(world);
    revora::PlaceholderReader::of(world).getfromFile();
    world.run_frames(1);
    facade->setAdsSDKInitialized(true);
    platform::AnalyticsService::of(world).initialize();
    revora::AnalyticsManager::of(world).AnalyticsOkToUse = true;
    ASSERT_NE(revora::RVManager::Instance(), nullptr);
    revora::RVManager::Instance()->loadAdNetworkRewardedAds();
    world.run_for(1.0);

    store = &make_store(world, "MyStore", 50);
    store->setTotalCoins(100);
  }

  // The video really played: the pay-out, or its absence, is the store's doing.
  bool video_opened() { return world.log().contains("HandleRewardedAdOpening event received for RV"); }

  // Compares the complete event name, amount included, so it has to change together with the
  // reward of 50 given in SetUp.
  bool reward_event_logged() {
    for (const auto& e : platform::AnalyticsService::of(world).events())
      if (e.name == "Rewarded video ad completed now giving reward of: 50 Coins") return true;
    return false;
  }

  // Declared first and so destroyed last; the two pointers below refer to objects living in it and
  // own nothing.
  World world;
  revora::Revora* facade = nullptr;
  MyStoreHandler* store = nullptr;
};

TEST_F(StoreVideo, AVideoWatchedWhileTheStoreIsOpenPaysTheRewardIntoTheStoreTotal) {
  store->showRewardedVideoAds();
  EXPECT_EQ(facade->getPlaceholder_RV(), revora::Placeholders::Shop);
  EXPECT_TRUE(store->inMyStoreRewardedAds);
  world.run_for(4.0);
  EXPECT_EQ(store->getTotalCoins(), 150);
  EXPECT_TRUE(reward_event_logged());
  EXPECT_EQ(world.prefs().get_int("Score", 0), 0) << "the main wallet is not touched";
}

TEST_F(StoreVideo, AVideoCompletedWhileTheStoreIsClosedPaysNothing) {
  store->showRewardedVideoAds();
  store->disableStore();  // the store screen closes while the video plays
  world.run_for(4.0);
  // Guards against an empty pass: a video that never opened would also leave the total at 100.
  EXPECT_TRUE(video_opened());
  EXPECT_EQ(store->getTotalCoins(), 100);
  EXPECT_FALSE(reward_event_logged());
}

TEST_F(StoreVideo, AVideoClosedBeforeItsRewardPaysNothing) {
  // SetUp loaded its video before this policy was set, so another is requested and given a second
  // to load.
  platform::AdNetworkSdk::of(world).policy.format(platform::AdFormat::Rewarded).close_before_reward = true;
  revora::RVManager::Instance()->loadAdNetworkRewardedAds();
  world.run_for(1.0);
  store->showRewardedVideoAds();
  world.run_for(4.0);
  EXPECT_TRUE(video_opened());
  EXPECT_EQ(store->getTotalCoins(), 100);
  EXPECT_FALSE(reward_event_logged());
}

TEST_F(StoreVideo, ARewardOnATotalAtTheTopOfTheRangeStaysThere) {
  // Adding the reward of 50 would pass the limit by 40, and signed overflow is undefined in C++.
  // The total has to stop at INT_MAX.
  store->setTotalCoins(INT_MAX - 10);
  // Opens the store without showing a video; a completion reported to a closed store pays nothing.
  store->initStore();
  store->RewardedVideoComplete();
  EXPECT_EQ(store->getTotalCoins(), INT_MAX);
}

}  // namespace
