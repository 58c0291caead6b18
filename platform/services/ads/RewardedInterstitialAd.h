#pragma once
#include <functional>

#include "platform/services/ads/FullScreenAd.h"

namespace platform {

// A rewarded interstitial: the reward handler runs, before the close, when the user watched to the end.
class RewardedInterstitialAd final : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  void show(std::function<void(const Reward&)> on_user_earned_reward) { present(std::move(on_user_earned_reward)); }
};

}  // namespace platform
