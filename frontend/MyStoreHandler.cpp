/*
 * Keeps a coin total in the preference store, answers price and level-reward lookups from two
 * scene lists, and pays coins for a completed video. Every change of the total made here goes
 * through change_coins, which hands the amount to the shared wallet function and keeps the result
 * in totalCoins. Lookups check the index first and log a warning when the list does not reach it.
 * The video path runs from showRewardedVideoAds through the package's callback to
 * RewardedVideoComplete, which pays only while inMyStoreRewardedAds is set.
 */
#include "frontend/MyStoreHandler.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "frontend/ListFields.h"
#include "revora/Revora.h"
#include "state/PrefKeys.h"
#include "state/Wallet.h"

namespace game {

engine::Published<MyStoreHandler> MyStoreHandler::myStoreInstance;

namespace {

using S = MyStoreHandler;
const engine::Registration<S> registration("MyStoreHandler", [](auto& t) {
  t.field("totalCoins", &S::totalCoins)
      .field("videoReward", &S::videoReward)
      .field("inMyStoreRewardedAds", &S::inMyStoreRewardedAds)
      .op("getTotalCoins", &S::getTotalCoins)
      .op("setTotalCoins", &S::setTotalCoins)
      .op("returnCostOfProduct", &S::returnCostOfProduct)
      .op("returnCheckTotalCoinsForProduct", &S::returnCheckTotalCoinsForProduct)
      .op("buyProduct", &S::buyProduct)
      .op("assignCoinsPerLevel", &S::assignCoinsPerLevel)
      .op("initStore", &S::initStore)
      .op("disableStore", &S::disableStore)
      .op("showRewardedVideoAds", &S::showRewardedVideoAds)
      .op("RewardedVideoComplete", &S::RewardedVideoComplete);
  number_list_field(t, "costOfProduct", &S::costOfProduct);
  number_list_field(t, "totalRewardsPerLevel", &S::totalRewardsPerLevel);
});

}  // namespace

void MyStoreHandler::on_create() {
  // A second store leaves before it is published or made persistent, so the first one and its
  // object stay in charge.
  if (myStoreInstance && myStoreInstance.get() != this) {
    world().destroy(game_object());
    return;
  }
  myStoreInstance = this;
  game_object().set_persistent();
}

// Reads the stored value each time rather than the totalCoins field, which holds only what this
// store last wrote. A total never saved counts as 0.
int MyStoreHandler::getTotalCoins() const { return world().prefs().get_int(keys::totalCoins_Earned, 0); }

void MyStoreHandler::setTotalCoins(int coins) {
  // Turns the wanted total into a difference: with 300 stored, setting 120 passes -180. The
  // subtraction is done in 64 bits because the gap between two ints may not fit in an int.
  change_coins(coins - std::int64_t{getTotalCoins()}, "store total set");
}

void MyStoreHandler::change_coins(std::int64_t amount, std::string_view reason) {
  totalCoins = game::change_coins(world(), keys::totalCoins_Earned, amount, reason);
}

std::optional<int> MyStoreHandler::price_of(int productNumber) const {
  // With three prices, products 0 to 2 are answered, while 3 and -1 fall through to the warning.
  if (productNumber >= 0 && static_cast<std::size_t>(productNumber) < costOfProduct.size())
    return costOfProduct[static_cast<std::size_t>(productNumber)];
  world().log().warning("MyStoreHandler: no price for product " + engine::text::of(productNumber) + " (" +
                            engine::text::of(costOfProduct.size()) + " products are priced)",
                        log_context());
  return std::nullopt;
}

// The 0 for an unpriced product looks the same as a price of 0; callers that must tell them apart
// use price_of.
int MyStoreHandler::returnCostOfProduct(int productNumber) const { return price_of(productNumber).value_or(0); }

bool MyStoreHandler::returnCheckTotalCoinsForProduct(int productNumber) const {
  const std::optional<int> price = price_of(productNumber);
  // The empty optional is tested first, so a missing price refuses the product instead of counting
  // as free.
  return price && getTotalCoins() >= *price;
}

bool MyStoreHandler::buyProduct(int productNumber) const { return returnCheckTotalCoinsForProduct(productNumber); }

int MyStoreHandler::assignCoinsPerLevel(int levelNumber) const {
  // The level number is the index itself, with no shift by one: a list of five entries serves
  // levels 0 to 4.
  if (levelNumber >= 0 && static_cast<std::size_t>(levelNumber) < totalRewardsPerLevel.size())
    return totalRewardsPerLevel[static_cast<std::size_t>(levelNumber)];
  world().log().warning("MyStoreHandler: no coins listed for level " + engine::text::of(levelNumber), log_context());
  return 0;
}

void MyStoreHandler::initStore() { inMyStoreRewardedAds = true; }
void MyStoreHandler::disableStore() { inMyStoreRewardedAds = false; }

void MyStoreHandler::showRewardedVideoAds() {
  if (revora::Revora* package = revora::Revora::Instance()) {
    // The store outlives scene loads, but not necessarily the ad: a completion that finds it
    // gone pays nothing.
    engine::Ref<MyStoreHandler> self(this);
    package->showRewardedVideoAds(revora::Placeholders::Shop, [self] {
      if (MyStoreHandler* store = self.get()) store->RewardedVideoComplete();
    });
  } else {
    world().log().warning("MyStoreHandler: no Revora package for the store video", log_context());
  }
  inMyStoreRewardedAds = true;
}

void MyStoreHandler::RewardedVideoComplete() {
  // The flag is read at completion, not at request, so a store closed while the video runs pays
  // nothing.
  if (!inMyStoreRewardedAds) return;
  // The package is needed only for the log entry; without it the reward is still paid.
  if (revora::Revora* package = revora::Revora::Instance())
    package->logEvent("Rewarded video ad completed now giving reward of: " + engine::text::of(videoReward) + " Coins");
  // Pays through the published store, and through this one only when none is published.
  MyStoreHandler* store = myStoreInstance.get();
  if (!store) store = this;
  // A total at the top of the range stays there rather than wrapping round to a debt.
  store->change_coins(videoReward, "rewarded video");
}

}  // namespace game
