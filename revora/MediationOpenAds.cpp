/*
 * Ties the shared app-open flow in OpenAdsManager to the mediation SDK's app-open calls and
 * events. on_create publishes the instance, and on_start then subscribes; each event is filtered
 * by unit id before it is handed to the base class or reported to analytics. The base class calls
 * back through the overrides to load, test and show the unit. Two flags follow a start-up ad from
 * request to close: flg_loadOpenAdonStartUpForInterLoading while its load is in flight, and
 * flg_temp once it has loaded.
 */
#include "revora/MediationOpenAds.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/services/mediation/MediationSdk.h"
#include "revora/Revora.h"
#include "revora/Revora_Attribution.h"
#include "revora/internal/ManagerInstance.h"
#include "revora/internal/OpenAdsManagerMembers.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
const engine::Registration<MediationOpenAds> registration("MediationOpenAds", [](auto& t) {
  detail::open_ads_manager_members(t);
  t.field("flg_loadOpenAdonStartUpForInterLoading", &MediationOpenAds::flg_loadOpenAdonStartUpForInterLoading);
});
}  // namespace

engine::Published<MediationOpenAds> MediationOpenAds::instance_;

MediationOpenAds* MediationOpenAds::Instance() { return published_or_found(instance_); }

// OpenAdsManager::set_up() keeps the result in set_up_; a manager that gets false here does no
// work in on_update().
bool MediationOpenAds::publish() { return publish_unless_duplicate(instance_, *this); }

void MediationOpenAds::on_create() { set_up(); }

bool MediationOpenAds::is_our_unit(const std::string& unit_id) const {
  const Revora* f = facade();
  return f && unit_id == f->MediationOpenAdID;
}

// Reads the open-ad placement at the moment of the call, so a new placement has to be set before
// the event that should carry it.
void MediationOpenAds::report(AdStatus status, const platform::AdInfo* info) {
  const Revora* f = facade();
  if (!f) return;
  AnalyticsManager::of(world()).logMediationAdData(status, AdFormats::OpenAd, f->getPlaceholder_OpenAd(), info);
}

void MediationOpenAds::report_request() { report(AdStatus::AdRequest); }

void MediationOpenAds::on_start() {
  if (!is_set_up()) return;
  platform::MediationAdEvents& events = platform::MediationSdk::of(world()).app_open_events;
  // Events of other app-open units are another caller's business.
  events.loaded.add(
      [this](const std::string& unit, const platform::AdInfo&) {
        if (!is_our_unit(unit)) return;
        // The in-flight mark turns into flg_temp, which on_open_ad_closed() reads to backdate the
        // last-ad time. An ad that loads after the wait ran out finds the mark cleared and closes
        // like a resume ad.
        if (flg_loadOpenAdonStartUpForInterLoading) {
          flg_loadOpenAdonStartUpForInterLoading = false;
          flg_temp = true;
        }
        on_open_ad_loaded(world().time().now_utc());
      },
      this);
  events.load_failed.add(
      [this](const std::string& unit, const platform::ErrorInfo& error) {
        if (is_our_unit(unit)) on_load_failed(error.message);
      },
      this);
  events.displayed.add(
      [this](const std::string& unit, const platform::AdInfo&) {
        if (is_our_unit(unit)) on_open_ad_presented();
      },
      this);
  events.hidden.add(
      [this](const std::string& unit, const platform::AdInfo&) {
        if (is_our_unit(unit)) on_closed();
      },
      this);
  events.display_failed.add(
      [this](const std::string& unit, const platform::ErrorInfo& error, const platform::AdInfo&) {
        if (is_our_unit(unit)) on_open_ad_failed_to_present(error.message);
      },
      this);
  events.revenue_paid.add(
      [this](const std::string& unit, const platform::AdInfo& info) {
        if (!is_our_unit(unit)) return;
        AnalyticsManager::of(world()).logAdImpression(info);
        Revora_Attribution::trackMediationRevenue(world(), info, AdFormats::OpenAd);
        report(AdStatus::AdPaid, &info);
      },
      this);
  events.clicked.add(
      [this](const std::string& unit, const platform::AdInfo& info) {
        if (is_our_unit(unit)) report(AdStatus::AdClick, &info);
      },
      this);
}

// ---- SDK starts ----------------------------------------------------------------------------------

void MediationOpenAds::start_ad_network_if_needed(bool startUp) {
  if (!ad_network_needed()) {
    log("AdNetwork Not Inited for Banners.");
    return;
  }
  // Both branches start the SDK, and AdNetworkSDKInnit triggers the first loads either way;
  // start-up only adds a log line on completion.
  if (!startUp) {
    start_ad_network_sdk();
    return;
  }
  start_ad_network_sdk([this] { log("AdNetwork SDK Initted."); });
}

void MediationOpenAds::start_sdks_at_once() {
  start_mediation_sdk(/*declare_do_not_sell=*/false, [this] { request_ad_for_later(); });
  start_ad_network_if_needed(/*startUp=*/false);
}

void MediationOpenAds::start_sdks_for_start_up_ad() {
  // The ad network waits for mediation here, unlike in start_sdks_at_once(), so the start-up ad is
  // requested before the second SDK begins to start.
  start_mediation_sdk(/*declare_do_not_sell=*/false, [this] {
    request_start_up_ad();
    start_ad_network_if_needed(/*startUp=*/true);
  });
}

// ---- The app-open ad -----------------------------------------------------------------------------

void MediationOpenAds::LoadOpenAds() {
  const Revora* f = facade();
  if (!f) return;
  log("Loading Open Ads. ");
  platform::MediationSdk::of(world()).load_app_open(f->MediationOpenAdID);
}

void MediationOpenAds::on_load_failed(const std::string& message) {
  // Has to be tested before on_open_ad_load_failed(), which can clear the flag through
  // start_up_wait_over().
  if (flg_loadOpenAdonStartUpForInterLoading) {
    flg_loadOpenAdonStartUpForInterLoading = false;
    if (Revora* f = facade()) {
      engine::DateTime last = world().time().now_utc();
      // Seconds are widened to 64 bits before they become milliseconds. With adTimerInter at 30
      // the stored time lies 30,000 ms back, as if the interval since the last ad had already
      // passed.
      last.unix_ms -= std::int64_t{f->adTimerInter} * 1000;
      f->setlastAdShownTime(last);
    }
    log("Setting LAST at onOpenAdFailed");
  }
  on_open_ad_load_failed(message);
}

void MediationOpenAds::on_closed() {
  // Copied first because on_open_ad_closed() resets flg_temp.
  const bool startUpAd = flg_temp;
  on_open_ad_closed();
  log(startUpAd ? "Setting LAST at HandleAdDidDismissFullScreenContent if "
                : "Setting LAST at HandleAdDidDismissFullScreenContent else ");
}

// Without clearing the flag, a late load would still be treated as the start-up ad, and a late
// failure would backdate the last-ad time.
void MediationOpenAds::forget_start_up_load() {
  OpenAdsManager::forget_start_up_load();
  flg_loadOpenAdonStartUpForInterLoading = false;
}

bool MediationOpenAds::holds_open_ad() {
  const Revora* f = facade();
  return f && platform::MediationSdk::of(world()).is_app_open_ready(f->MediationOpenAdID);
}

// Asked after the show delay, when only the SDK's readiness counts; showOpenAds() has already
// tested the ad's age.
bool MediationOpenAds::can_present() { return holds_open_ad(); }

void MediationOpenAds::present() {
  if (const Revora* f = facade()) platform::MediationSdk::of(world()).show_app_open(f->MediationOpenAdID);
}

}  // namespace revora
