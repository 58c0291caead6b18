/*
 * Passes the ready test and the show on to the owning SDK; without an SDK the ad cannot be shown
 * and presenting does nothing.
 */
#include "platform/services/ads/FullScreenAd.h"

#include <memory>

#include "platform/services/ads/AdNetworkSdk.h"

namespace platform {

bool FullScreenAd::can_show() const { return sdk_ ? sdk_->can_show(*this) : false; }

void FullScreenAd::present(std::function<void(const Reward&)> on_reward) {
  if (!sdk_) return;
  sdk_->present(std::static_pointer_cast<FullScreenAd>(shared_from_this()), std::move(on_reward));
}

}  // namespace platform
