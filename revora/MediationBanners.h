#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "platform/services/mediation/MediationTypes.h"
#include "revora/AnalyticsManager.h"

namespace revora {

class Revora;

// The small banner and the big banner (a medium rectangle) on the ad-mediation SDK. A small
// banner asked for before the game's init call is only remembered (bannerCalledBeforeInit, with
// its position here and its placement on the facade): the init call shows it. A hide that comes
// before the banner has loaded is remembered on the facade, so the banner is hidden as soon as it
// loads. A click pauses app-open ads and starts their release at once.
//
// A component of the package root (`build_revora`); it subscribes to the SDK's banner and
// medium-rectangle events when it starts.
class MediationBanners : public engine::Behaviour<MediationBanners> {
 public:
  using AdFormats = AnalyticsManager::AdFormats;
  using AdStatus = AnalyticsManager::AdStatus;
  using Position = platform::MediationPosition;

  // The live manager, or null.
  static MediationBanners* Instance();

  Position CurrentSimpleBannerPosition = Position::TopCenter;
  Position CurrentBigBannerPosition = Position::BottomLeft;

  void on_create() override;
  void on_start() override;

  void ShowBanner(Position bannerPosition, bool canBannerBeAdaptive);
  void showBigBanner(Position bigBannerPosition);
  void hideBanner();
  void hideBigBanner();

 private:
  Revora* facade() const;
  void log(std::string_view msg) const;
  bool is_banner(const std::string& unit_id) const;
  bool is_mrec(const std::string& unit_id) const;
  void report(AdStatus status, AdFormats format, const platform::AdInfo* info = nullptr);
  void on_clicked(AdFormats format, const platform::AdInfo& info);
  void on_revenue(AdFormats format, const platform::AdInfo& info);

  static engine::Published<MediationBanners> instance_;
  bool set_up_ = false;
};

}  // namespace revora
