#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace game {

// The store: it keeps the store's coin total ("totalCoins_Earned", apart from the main wallet
// "Score"), prices the showroom's cars (product i is car i), pays `videoReward` coins for a
// rewarded video watched while the store is open, and knows the coins each level pays.
//
// One store lives for the whole run: the first one created is published in `myStoreInstance`
// and keeps its object across scene loads; a later one removes its own object.
class MyStoreHandler : public engine::Behaviour<MyStoreHandler> {
 public:
  static engine::Published<MyStoreHandler> myStoreInstance;

  // The last total this store wrote.
  int totalCoins = 0;
  std::vector<int> costOfProduct;
  std::vector<int> totalRewardsPerLevel;
  int videoReward = 0;
  // The store is open; the video reward is paid only while it is.
  bool inMyStoreRewardedAds = false;

  void on_create() override;

  int getTotalCoins() const;
  void setTotalCoins(int coins);
  // Adds `amount` (negative to spend) to the store total, recorded with its reason.
  void change_coins(std::int64_t amount, std::string_view reason);

  // The price of a product, or nothing (logged) for a number the store has no price for.
  std::optional<int> price_of(int productNumber) const;
  // The price, or 0 for a product without one.
  int returnCostOfProduct(int productNumber) const;
  // The store total covers the price ("at most", unlike the main wallet). A product without a
  // price is never covered.
  bool returnCheckTotalCoinsForProduct(int productNumber) const;
  // The same test; it takes no coins.
  bool buyProduct(int productNumber) const;
  // Coins for a level number; 0 for a level the list does not reach.
  int assignCoinsPerLevel(int levelNumber) const;

  void initStore();
  void disableStore();
  // A rewarded video at placement Shop, paid by RewardedVideoComplete; the store counts as
  // open from then on.
  void showRewardedVideoAds();
  // Completion of the store video: pays videoReward into the store total while the store is
  // open, nothing otherwise.
  void RewardedVideoComplete();
};

}  // namespace game
