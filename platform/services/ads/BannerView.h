#pragma once
#include <cstdint>

#include "platform/services/ads/AdNetworkAd.h"

namespace platform {

// A banner or medium rectangle at a fixed screen position. It is visible from creation until
// hidden; a loaded, visible banner records an impression (and pays) once per load.
class BannerView final : public AdNetworkAd {
 public:
  using AdNetworkAd::AdNetworkAd;

  Signal<> on_loaded;
  Signal<const AdError&> on_failed_to_load;

  void load(AdRequest request);
  void show();
  void hide();

  bool visible() const { return visible_ && !destroyed(); }
  bool loaded() const { return loaded_ && !destroyed(); }
  const AdSize& size() const { return size_; }
  AdNetworkPosition position() const { return position_; }
  // The request of the last load.
  const AdRequest& request() const { return request_; }
  // Loaded from a request with the "collapsible" extra "top" or "bottom": the ad opens expanded,
  // anchored to that edge. Empty otherwise.
  bool is_collapsible() const { return loaded() && !collapsible_.empty(); }
  const std::string& collapsible_anchor() const { return collapsible_; }

 private:
  void clear_handlers() override;

  friend class AdNetworkSdk;
  AdSize size_;
  AdNetworkPosition position_ = AdNetworkPosition::Top;
  AdRequest request_;
  std::string collapsible_;
  bool visible_ = true;
  bool loaded_ = false;
  bool impressed_ = false;
  std::uint64_t load_generation_ = 0;
};

}  // namespace platform
