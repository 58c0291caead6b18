#include "revora/MediationBanners.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "platform/services/mediation/MediationSdk.h"
#include "revora/ManagerInstance.h"
#include "revora/Revora.h"
#include "revora/Revora_Attribution.h"

namespace revora {

engine::Published<MediationBanners> MediationBanners::instance_;

MediationBanners* MediationBanners::Instance() { return published_or_found(instance_); }

Revora* MediationBanners::facade() const { return game_object().root().get<Revora>(); }

void MediationBanners::log(std::string_view msg) const {
  if (Revora* f = facade()) f->log(msg);
}

bool MediationBanners::is_banner(const std::string& unit_id) const {
  const Revora* f = facade();
  return f && unit_id == f->MediationBannerUnitID;
}

bool MediationBanners::is_mrec(const std::string& unit_id) const {
  const Revora* f = facade();
  return f && unit_id == f->MediationBigBannerUnitID;
}

void MediationBanners::report(AdStatus status, AdFormats format, const platform::AdInfo* info) {
  const Revora* f = facade();
  if (!f) return;
  const Placeholders placement = format == AdFormats::MedRect ? f->getPlaceholder_BigBanner() : f->getPlaceholder_Banner();
  AnalyticsManager::of(world()).logMediationAdData(status, format, placement, info);
}

void MediationBanners::on_create() { set_up_ = publish_unless_duplicate(instance_, *this); }

void MediationBanners::on_start() {
  if (!set_up_) return;
  platform::MediationSdk& sdk = platform::MediationSdk::of(world());
  // Events of units other than the two banner units are another caller's business.
  sdk.banner_events.loaded.add(
      [this](const std::string& unit, const platform::AdInfo&) {
        if (!is_banner(unit)) return;
        log("BannerHandleAdLoaded event received");
        Revora* f = facade();
        if (!f) return;
        if (f->getbannerHideCallSent()) {
          platform::MediationSdk::of(world()).hide_banner(unit);
          f->setbannerHideCallSent(false);
        } else {
          f->setbannerBeingShown(true);
        }
      },
      this);
  sdk.banner_events.load_failed.add(
      [this](const std::string& unit, const platform::ErrorInfo& error) {
        if (!is_banner(unit)) return;
        log("BannerHandleFailedToReceiveAd event received with message: " + error.message);
        if (Revora* f = facade()) f->setbannerBeingShown(false);
      },
      this);
  sdk.banner_events.revenue_paid.add(
      [this](const std::string& unit, const platform::AdInfo& info) {
        if (is_banner(unit)) on_revenue(AdFormats::Banner, info);
      },
      this);
  sdk.banner_events.clicked.add(
      [this](const std::string& unit, const platform::AdInfo& info) {
        if (is_banner(unit)) on_clicked(AdFormats::Banner, info);
      },
      this);
  sdk.mrec_events.loaded.add(
      [this](const std::string& unit, const platform::AdInfo&) {
        if (!is_mrec(unit)) return;
        log("BigBannerHandleAdLoaded event received");
        Revora* f = facade();
        if (!f) return;
        if (f->getbigBannerHideCallSent()) {
          platform::MediationSdk::of(world()).hide_mrec(unit);
          f->setbigBannerHideCallSent(false);
        } else {
          f->setBigbannerBeingShown(true);
        }
      },
      this);
  sdk.mrec_events.load_failed.add(
      [this](const std::string& unit, const platform::ErrorInfo& error) {
        if (!is_mrec(unit)) return;
        log("BigBannerHandleFailedToReceiveAd event received with message: " + error.message);
        if (Revora* f = facade()) f->setBigbannerBeingShown(false);
      },
      this);
  sdk.mrec_events.revenue_paid.add(
      [this](const std::string& unit, const platform::AdInfo& info) {
        if (is_mrec(unit)) on_revenue(AdFormats::MedRect, info);
      },
      this);
  sdk.mrec_events.clicked.add(
      [this](const std::string& unit, const platform::AdInfo& info) {
        if (is_mrec(unit)) on_clicked(AdFormats::MedRect, info);
      },
      this);
}

void MediationBanners::on_revenue(AdFormats format, const platform::AdInfo& info) {
  AnalyticsManager& analytics = AnalyticsManager::of(world());
  if (analytics.AnalyticsOkToUse) {
    analytics.logAdImpression(info);
    report(AdStatus::AdPaid, format, &info);
  }
  // Both banner kinds reach attribution as banners.
  Revora_Attribution::trackMediationRevenue(world(), info, AdFormats::Banner);
}

void MediationBanners::on_clicked(AdFormats format, const platform::AdInfo& info) {
  log("BannerAd Clicked");
  if (Revora* f = facade()) {
    f->pauseOpenAdsTemporarily();
    f->enableOpenAdsWhichWereTemporarilyPaused();
    f->setisBannerClicked(true);
  }
  report(AdStatus::AdClick, format, &info);
}

// ---- Small banner --------------------------------------------------------------------------------

void MediationBanners::ShowBanner(Position bannerPosition, bool canBannerBeAdaptive) {
  Revora* f = facade();
  if (!f) return;
  f->setbannerHideCallSent(false);
  CurrentSimpleBannerPosition = bannerPosition;
  if (!f->getAdsSDKInitialized()) {
    f->setbannerCalledBeforeInit(true);
    log(" Calling Show Banner SDK is not Initialized. Make sure you have called init funtion.");
    return;
  }
  platform::MediationSdk& sdk = platform::MediationSdk::of(world());
  const std::string& unit = f->MediationBannerUnitID;
  if (canBannerBeAdaptive) {
    sdk.create_banner(unit, bannerPosition);
    sdk.set_banner_extra_parameter(unit, "adaptive_banner", "true");
    log("Showing Adaptive Banner");
  } else {
    log("Showing Banner: Size Banner");
    sdk.create_banner(unit, bannerPosition);
    sdk.set_banner_background_color(unit, engine::Color{0, 0, 0, 1});
  }
  sdk.show_banner(unit);
  report(AdStatus::AdRequest, AdFormats::Banner);
}

void MediationBanners::hideBanner() {
  Revora* f = facade();
  if (!f) return;
  f->setbannerHideCallSent(true);
  f->setbannerBeingShown(false);
  log("Hiding BannerAds");
  try {
    platform::MediationSdk::of(world()).destroy_banner(f->MediationBannerUnitID);
  } catch (const std::exception& e) {
    log(std::string("Exception while Hiding Mediation Banner: ") + e.what());
  }
}

// ---- Big banner ----------------------------------------------------------------------------------

void MediationBanners::showBigBanner(Position bigBannerPosition) {
  Revora* f = facade();
  if (!f) return;
  f->setbigBannerHideCallSent(false);
  CurrentBigBannerPosition = bigBannerPosition;
  if (!f->getAdsSDKInitialized()) {
    log("SDK is not Initialized. Make sure you have called init function.");
    return;
  }
  report(AdStatus::AdRequest, AdFormats::MedRect);
  platform::MediationSdk& sdk = platform::MediationSdk::of(world());
  sdk.create_mrec(f->MediationBigBannerUnitID, bigBannerPosition);
  sdk.show_mrec(f->MediationBigBannerUnitID);
}

void MediationBanners::hideBigBanner() {
  Revora* f = facade();
  if (!f) return;
  f->setbigBannerHideCallSent(true);
  f->setBigbannerBeingShown(false);
  log("Hiding BigBannerAds: ");
  platform::MediationSdk::of(world()).destroy_mrec(f->MediationBigBannerUnitID);
}

}  // namespace revora
