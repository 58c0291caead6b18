/*
 * Forwards a banner's calls to the SDK, which does the work; load, show and hide do nothing while
 * sdk_ is null.
 */
#include "platform/services/ads/BannerView.h"

#include <memory>

#include "platform/services/ads/AdNetworkSdk.h"

namespace platform {

namespace {
// The banner must already be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<BannerView> self(BannerView& b) { return std::static_pointer_cast<BannerView>(b.shared_from_this()); }
}  // namespace

void BannerView::load(AdRequest request) {
  if (sdk_) sdk_->banner_load(self(*this), std::move(request));
}

void BannerView::show() {
  if (sdk_) sdk_->banner_show(self(*this));
}

void BannerView::clear_handlers() {
  AdNetworkAd::clear_handlers();
  on_loaded.clear();
  on_failed_to_load.clear();
}

void BannerView::hide() {
  if (sdk_) sdk_->banner_hide(*this);
}

}  // namespace platform
