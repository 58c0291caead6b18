#pragma once
#include <functional>

#include "platform/services/ads/AdNetworkAd.h"

namespace platform {

// An ad that covers the screen until the user closes it. It can be shown once.
class FullScreenAd : public AdNetworkAd {
 public:
  using AdNetworkAd::AdNetworkAd;

  // Loaded, not shown yet, not expired, not destroyed.
  bool can_show() const;
  bool shown() const { return used_; }
  // Real time at which the load completed.
  double loaded_at() const { return loaded_at_; }

 protected:
  void present(std::function<void(const Reward&)> on_reward);

  friend class AdNetworkSdk;
  bool used_ = false;
  double loaded_at_ = 0;
};

}  // namespace platform
