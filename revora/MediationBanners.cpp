/*
 * Shows and hides two kinds of banner through the mediation SDK and reports their requests, clicks
 * and revenue. A hide marks its banner as not shown at once, whereas a show only sends calls and
 * leaves the marking to the loaded event. Both sides meet in the facade's hide-call flags: a hide
 * sets the flag, a show clears it, and a load that finds it set is hidden instead of marked as
 * shown. The event handlers are shared by both kinds and work from one table of member pointers.
 */
#include "revora/MediationBanners.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/registry/Registry.h"
#include "platform/services/mediation/MediationSdk.h"
#include "revora/Revora.h"
#include "revora/Revora_Attribution.h"
#include "revora/internal/ManagerInstance.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
using B = MediationBanners;
const engine::Registration<B> registration("MediationBanners", [](auto& t) {
  t.field("CurrentSimpleBannerPosition", &B::CurrentSimpleBannerPosition)
      .field("CurrentBigBannerPosition", &B::CurrentBigBannerPosition)
      .op("ShowBanner", &B::ShowBanner)
      .op("showBigBanner", &B::showBigBanner)
      .op("hideBanner", &B::hideBanner)
      .op("hideBigBanner", &B::hideBigBanner);
});
}  // namespace

engine::Published<MediationBanners> MediationBanners::instance_;

MediationBanners* MediationBanners::Instance() { return published_or_found(instance_); }

Revora* MediationBanners::facade() const { return game_object().root().get<Revora>(); }

void MediationBanners::log(std::string_view msg) const {
  if (Revora* f = facade()) f->log(msg);
}

bool MediationBanners::is_banner(const std::string& unit_id) const {
  const Revora* f = facade();
  // False without a facade, so the handlers then ignore the event; is_mrec() follows the same
  // rule.
  return f && unit_id == f->MediationBannerUnitID;
}

bool MediationBanners::is_mrec(const std::string& unit_id) const {
  const Revora* f = facade();
  return f && unit_id == f->MediationBigBannerUnitID;
}

void MediationBanners::report(AdStatus status, AdFormats format, const platform::AdInfo* info) {
  const Revora* f = facade();
  if (!f) return;
  // Any format other than MedRect is booked under the small banner's placement, so a new format
  // would need its own case here.
  const Placeholders placement = format == AdFormats::MedRect ? f->getPlaceholder_BigBanner() : f->getPlaceholder_Banner();
  AnalyticsManager::of(world()).logMediationAdData(status, format, placement, info);
}

void MediationBanners::on_create() { set_up_ = publish_unless_duplicate(instance_, *this); }

void MediationBanners::on_start() {
  // Only the published instance subscribes; a second one would report the same click and revenue
  // again.
  if (!set_up_) return;
  // The two banner kinds answer their events alike; this is what tells them apart.
  struct Kind {
    // Each handler asks this first, because the SDK's event lists also carry units that belong to
    // others.
    bool (MediationBanners::*ours)(const std::string&) const;
    const char* name;  // of the log lines
    AdFormats format;
    platform::MediationAdEvents platform::MediationSdk::*events;
    void (platform::MediationSdk::*hide)(const std::string&);
    bool (Revora::*hide_call_sent)() const;
    void (Revora::*set_hide_call_sent)(bool);
    void (Revora::*set_being_shown)(bool);
  };
  // Static because the handlers keep a pointer to their entry long after on_start() has returned;
  // a plain local array would leave that pointer dangling. A further banner kind needs a full row,
  // as the handlers call the pointers without checking them.
  static constexpr Kind kKinds[] = {
      {&MediationBanners::is_banner, "Banner", AdFormats::Banner, &platform::MediationSdk::banner_events,
       &platform::MediationSdk::hide_banner, &Revora::getbannerHideCallSent, &Revora::setbannerHideCallSent,
       &Revora::setbannerBeingShown},
      {&MediationBanners::is_mrec, "BigBanner", AdFormats::MedRect, &platform::MediationSdk::mrec_events,
       &platform::MediationSdk::hide_mrec, &Revora::getbigBannerHideCallSent, &Revora::setbigBannerHideCallSent,
       &Revora::setBigbannerBeingShown},
  };
  platform::MediationSdk& sdk = platform::MediationSdk::of(world());
  // Events of units other than the two banner units are another caller's business.
  for (const Kind& kind : kKinds) {
    const Kind* k = &kind;
    platform::MediationAdEvents& events = sdk.*k->events;
    events.loaded.add(
        [this, k](const std::string& unit, const platform::AdInfo&) {
          if (!(this->*k->ours)(unit)) return;
          log(std::string(k->name) + "HandleAdLoaded event received");
          Revora* f = facade();
          if (!f) return;
          // Covers a hide sent while the load was still in flight. Show, hide, then loaded: the
          // flag is true, so the unit is hidden and the flag goes back to false, while the
          // being-shown state stays false as the hide left it.
          if ((f->*k->hide_call_sent)()) {
            (platform::MediationSdk::of(world()).*k->hide)(unit);
            (f->*k->set_hide_call_sent)(false);
          } else {
            (f->*k->set_being_shown)(true);
          }
        },
        this);
    events.load_failed.add(
        [this, k](const std::string& unit, const platform::ErrorInfo& error) {
          if (!(this->*k->ours)(unit)) return;
          log(std::string(k->name) + "HandleFailedToReceiveAd event received with message: " + error.message);
          if (Revora* f = facade()) (f->*k->set_being_shown)(false);
        },
        this);
    events.revenue_paid.add(
        [this, k](const std::string& unit, const platform::AdInfo& info) {
          if ((this->*k->ours)(unit)) on_revenue(k->format, info);
        },
        this);
    events.clicked.add(
        [this, k](const std::string& unit, const platform::AdInfo& info) {
          if ((this->*k->ours)(unit)) on_clicked(k->format, info);
        },
        this);
  }
}

void MediationBanners::on_revenue(AdFormats format, const platform::AdInfo& info) {
  AnalyticsManager& analytics = AnalyticsManager::of(world());
  if (analytics.AnalyticsOkToUse) analytics.logAdImpression(info);
  // The report books the revenue even while analytics is not ready; only its event waits.
  report(AdStatus::AdPaid, format, &info);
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
  // Cleared ahead of the initialization check, so that an earlier hide cannot swallow the load of
  // the banner now asked for.
  f->setbannerHideCallSent(false);
  CurrentSimpleBannerPosition = bannerPosition;
  if (!f->getAdsSDKInitialized()) {
    // The request is not queued here. What remains of it is this flag and the position stored
    // above; canBannerBeAdaptive is not kept.
    f->setbannerCalledBeforeInit(true);
    log(" Calling Show Banner SDK is not Initialized. Make sure you have called init funtion.");
    return;
  }
  platform::MediationSdk& sdk = platform::MediationSdk::of(world());
  const std::string& unit = f->MediationBannerUnitID;
  if (canBannerBeAdaptive) {
    // In both branches the unit is created first, then configured, and shown only after that.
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
  // The state is changed before the SDK call, so it already reads as hidden if the destroy throws,
  // and a load answered late is treated as unwanted.
  f->setbannerHideCallSent(true);
  f->setbannerBeingShown(false);
  log("Hiding BannerAds");
  try {
    // The banner is destroyed, not just hidden, which is why ShowBanner() creates it anew each
    // time.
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
  // Unlike the small banner, a call before initialization sets no flag on the facade; only the
  // position is remembered, and the caller has to ask again.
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
  // Set before the destroy, so that a load still on its way is hidden by the loaded handler when
  // it arrives.
  f->setbigBannerHideCallSent(true);
  f->setBigbannerBeingShown(false);
  log("Hiding BigBannerAds: ");
  platform::MediationSdk::of(world()).destroy_mrec(f->MediationBigBannerUnitID);
}

}  // namespace revora
