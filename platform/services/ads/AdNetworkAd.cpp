/*
 * Routes destruction of an ad through its SDK and empties the ad's event handlers.
 */
#include "platform/services/ads/AdNetworkAd.h"

#include "platform/services/ads/AdNetworkSdk.h"

namespace platform {

AdNetworkAd::AdNetworkAd(AdNetworkAdKey, AdNetworkSdk& sdk, AdFormat format, std::string unit_id, std::uint64_t id)
    : sdk_(&sdk), format_(format), unit_id_(std::move(unit_id)), id_(id) {}

void AdNetworkAd::destroy() {
  // The SDK's destructor nulls sdk_, so destroying a held ad after that does nothing.
  if (sdk_) sdk_->destroy_ad(*this);
}

void AdNetworkAd::clear_handlers() {
  on_opened.clear();
  on_closed.clear();
  on_impression_recorded.clear();
  on_clicked.clear();
  on_failed_to_show.clear();
  on_paid.clear();
}

}  // namespace platform
