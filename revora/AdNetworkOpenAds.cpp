/*
 * Supplies the ad-network side of app-open ads to the shared OpenAdsManager flow: it starts the
 * SDKs, then loads, holds and shows the ad. A load answers later through a callback; a good ad
 * goes to hold(), which takes it over and wires its events to the base class's handlers and to
 * revenue reporting, and its load time is then passed on. appOpenAd is the state these steps
 * share, and forget_ad() clears it after a close, a failed show or a replacement.
 */
#include "revora/AdNetworkOpenAds.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "revora/Revora.h"
#include "revora/Revora_Attribution.h"
#include "revora/internal/AdNetworkRequest.h"
#include "revora/internal/ManagerInstance.h"
#include "revora/internal/OpenAdsManagerMembers.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
const engine::Registration<AdNetworkOpenAds> registration("AdNetworkOpenAds",
                                                          [](auto& t) { detail::open_ads_manager_members(t); });
}  // namespace

engine::Published<AdNetworkOpenAds> AdNetworkOpenAds::instance_;

AdNetworkOpenAds* AdNetworkOpenAds::Instance() { return published_or_found(instance_); }

bool AdNetworkOpenAds::publish() { return publish_unless_duplicate(instance_, *this); }

void AdNetworkOpenAds::on_create() { set_up(); }

// Drops the report when there is no facade, because the placeholder it has to carry comes from
// there.
void AdNetworkOpenAds::report(AdStatus status, const platform::AdValue* value) {
  const Revora* f = facade();
  if (!f) return;
  AnalyticsManager::of(world()).logAdNetworkData(status, AdFormats::OpenAd, f->getPlaceholder_OpenAd(), value);
}

void AdNetworkOpenAds::report_request() { report(AdStatus::AdRequest); }

// ---- SDK starts ----------------------------------------------------------------------------------

void AdNetworkOpenAds::start_sdks_at_once() {
  if (mediation_needed()) start_mediation_sdk(/*declare_do_not_sell=*/false);
  // The load waits for the ad network's start callback, but not for the mediation start above.
  start_ad_network_sdk([this] { request_ad_for_later(); });
}

void AdNetworkOpenAds::start_sdks_for_start_up_ad() {
  // The started flag is set by the start itself; the start-up ad and the mediation SDK follow.
  start_ad_network_sdk([this] {
    // Requested before mediation is started, so the start-up ad does not queue behind the second
    // SDK.
    request_start_up_ad();
    log("AdNetwork SDK Initted.");
    if (mediation_needed()) {
      log("Inters or Rewarded are Mediation, Initing Mediation.");
      start_mediation_sdk(/*declare_do_not_sell=*/true);
    } else {
      log("Inters & RV from AdNetwork.");
    }
  });
}

// ---- The app-open ad -----------------------------------------------------------------------------

void AdNetworkOpenAds::LoadOpenAds() {
  const Revora* f = facade();
  if (!f) return;
  // Built anew for each load, so the consent state at this moment decides what the request may
  // use.
  adRequest = make_ad_network_request(world());
  platform::AdNetworkSdk::of(world()).load_app_open(
      f->AdNetworkOpenAdID, *adRequest, world().device().orientation,
      [this](std::shared_ptr<platform::AppOpenAd> ad, const std::optional<platform::AdError>& error) {
        // A missing ad counts as a failure even without an error; the message is then empty.
        if (!ad || error) {
          on_open_ad_load_failed(error ? error->message : "");
          return;
        }
        world().log().info("AdNetwork App open ad loaded with response : " + ad->response_info().description());
        // Read before the move below, which leaves the local pointer empty.
        const engine::DateTime loadedAt = ad->load_time();
        hold(std::move(ad));
        on_open_ad_loaded(loadedAt);
      },
      this);
  log("Loading OpenAds!");
}

void AdNetworkOpenAds::forget_ad() {
  if (!appOpenAd) return;
  appOpenAd->destroy();  // its handlers go with it
  appOpenAd.reset();
}

void AdNetworkOpenAds::hold(std::shared_ptr<platform::AppOpenAd> ad) {
  // A newer ad replaces one held unseen (a stale one, or the answer to an earlier load).
  forget_ad();
  appOpenAd = std::move(ad);
  platform::AppOpenAd& held = *appOpenAd;
  held.on_opened.add([this] { on_open_ad_presented(); }, this);
  held.on_closed.add(
      [this] {
        // The base class hears of the close while the ad is still held; the ad is dropped last.
        on_open_ad_closed();
        if (in_bootstrap_scene()) flg_stopSceneWaitCoroutines = true;
        forget_ad();
      },
      this);
  held.on_failed_to_show.add(
      [this](const platform::AdError& error) {
        on_open_ad_failed_to_present(error.message);
        // A used or refused ad never shows again; the next show asks for a new one.
        forget_ad();
      },
      this);
  held.on_impression_recorded.add([this] { world().log().info("App open ad recorded an impression."); }, this);
  held.on_clicked.add(
      [this] {
        world().log().info("App open ad was clicked.");
        report(AdStatus::AdClick);
      },
      this);
  held.on_paid.add(
      [this](const platform::AdValue& value) {
        Revora_Attribution::trackAdNetworkRevenue(world(), value, AdFormats::OpenAd);
        report(AdStatus::AdPaid, &value);
      },
      this);
}

// Holding is weaker than being showable: an ad that can no longer show still counts here until it
// is destroyed.
bool AdNetworkOpenAds::holds_open_ad() { return appOpenAd && !appOpenAd->destroyed(); }

bool AdNetworkOpenAds::can_present() { return appOpenAd && appOpenAd->can_show(); }

// Dereferences without a check, so can_present() must have answered true just before.
void AdNetworkOpenAds::present() { appOpenAd->show(); }

}  // namespace revora
