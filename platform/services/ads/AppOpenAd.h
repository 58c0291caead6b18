#pragma once
#include "engine/core/Device.h"
#include "engine/core/Time.h"
#include "platform/services/ads/FullScreenAd.h"

namespace platform {

// An app-open ad. Its load time lets the caller judge whether it is still fresh.
class AppOpenAd final : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  void show() { present(nullptr); }
  engine::DateTime load_time() const { return load_time_; }
  engine::ScreenOrientation orientation() const { return orientation_; }

 private:
  friend class AdNetworkSdk;
  engine::DateTime load_time_{};
  engine::ScreenOrientation orientation_ = engine::ScreenOrientation::Portrait;
};

}  // namespace platform
