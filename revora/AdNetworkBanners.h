#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/services/ads/BannerView.h"
#include "revora/AnalyticsManager.h"

namespace revora {

class Revora;

// The small banner and the big banner (a medium rectangle) on the ad-network SDK. One of each at
// a time: every show destroys the previous view and loads a new one. A hide that comes before
// the banner has loaded is remembered on the facade (bannerHideCallSent, bigBannerHideCallSent),
// so the banner is hidden as soon as it loads; the next show clears it. A click pauses app-open
// ads and starts their release at once.
//
// A component of the package root (`build_revora`).
class AdNetworkBanners : public engine::Behaviour<AdNetworkBanners> {
 public:
  using AdFormats = AnalyticsManager::AdFormats;
  using AdStatus = AnalyticsManager::AdStatus;
  using Position = platform::AdNetworkPosition;

  // The live manager, or null.
  static AdNetworkBanners* Instance();

  std::shared_ptr<platform::BannerView> SimplebannerView;
  std::shared_ptr<platform::BannerView> BigBannerView;
  std::optional<platform::AdRequest> SimpleBannerRequest;
  std::optional<platform::AdRequest> BigBannerRequest;
  // The anchored adaptive size at full width replaces it for an adaptive banner.
  platform::AdSize CurrentSimpleBannerSize = platform::AdSize::banner();
  Position CurrentSimpleBannerPosition = Position::Top;
  Position CurrentBigBannerPosition = Position::BottomLeft;
  // The last small banner was asked for adaptive.
  bool isCurrentoverRideAnalyticsSize = false;

  void on_create() override;

  // A collapsible banner at positions 0 to 5 opens anchored to its edge ("collapsible" = "top" or
  // "bottom"); the centre gets no extra.
  void ShowBanner(platform::AdSize adSize, Position bannerPosition, bool CanBannerBeCollapseAble,
                  bool CanBannerBeAdaptive);
  void showBigBanner(Position bigBannerPosition);
  void hideBanner();
  void hideBigBanner();

  // The collapsible extra's value for a small-banner position, or none (the centre, or a code
  // outside the SDK's range).
  static std::optional<const char*> collapsible_edge(Position position);

 private:
  Revora* facade() const;
  void log(std::string_view msg) const;
  void report(AdStatus status, AdFormats format, const platform::AdValue* value = nullptr);
  void on_clicked_through(AdFormats format);
  void subscribe_small(platform::BannerView& view);
  void subscribe_big(platform::BannerView& view);

  static engine::Published<AdNetworkBanners> instance_;
};

}  // namespace revora
