#include "platform/services/ads/AdNetworkPolicy.h"

namespace platform {

AdNetworkPolicy::AdNetworkPolicy() {
  struct Default {
    AdFormat format;
    std::int64_t micros;
    double expires_after;
  };
  // Full-screen ads go stale after an hour, app-open ads after four, as served ads do.
  static const Default defaults[] = {
      {AdFormat::Banner, 400, 0},
      {AdFormat::MediumRectangle, 1'200, 0},
      {AdFormat::Interstitial, 9'000, 3600},
      {AdFormat::Rewarded, 18'000, 3600},
      {AdFormat::RewardedInterstitial, 14'000, 3600},
      {AdFormat::AppOpen, 6'000, 4 * 3600},
  };
  for (const Default& d : defaults) {
    AdNetworkKnobs& k = book_.format(d.format);
    k.paid.standing = AdValue{d.micros, "USD", PrecisionType::Estimated};
    k.expires_after = d.expires_after;
  }
}

}  // namespace platform
