#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/services/Signal.h"

namespace platform {

class AdNetworkSdk;

// Only the SDK makes ad objects.
class AdNetworkAdKey {
  AdNetworkAdKey() = default;
  friend class AdNetworkSdk;
};

// An ad object of the ad-network SDK, handed out as a shared pointer. Once destroyed (or once
// its world has ended) every call on it is ignored, it reports itself unusable and it raises no
// more events, so a held pointer is always safe to use. Handlers should not capture the ad's own
// pointer; destroying the ad drops its handlers in any case.
class AdNetworkAd : public std::enable_shared_from_this<AdNetworkAd> {
 public:
  AdNetworkAd(AdNetworkAdKey, AdNetworkSdk& sdk, AdFormat format, std::string unit_id, std::uint64_t id);
  virtual ~AdNetworkAd() = default;
  AdNetworkAd(const AdNetworkAd&) = delete;
  AdNetworkAd& operator=(const AdNetworkAd&) = delete;

  // Full-screen content shown; for a banner, the user clicked through to the advertiser.
  Signal<> on_opened;
  Signal<> on_closed;
  Signal<> on_impression_recorded;
  Signal<> on_clicked;
  Signal<const AdError&> on_failed_to_show;
  Signal<const AdValue&> on_paid;

  AdFormat format() const { return format_; }
  const std::string& unit_id() const { return unit_id_; }
  std::uint64_t id() const { return id_; }
  const ResponseInfo& response_info() const { return response_; }
  bool destroyed() const { return destroyed_ || sdk_ == nullptr; }
  void destroy();

 protected:
  virtual void clear_handlers();

  friend class AdNetworkSdk;
  AdNetworkSdk* sdk_;  // null once the SDK (its world) is gone
  AdFormat format_;
  std::string unit_id_;
  std::uint64_t id_;
  ResponseInfo response_;
  bool destroyed_ = false;
};

}  // namespace platform
