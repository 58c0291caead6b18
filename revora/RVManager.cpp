/*
 * Loads and shows rewarded video ads through an ad-network SDK and a mediation SDK, and runs the
 * game's completion callback once both the reward and the close of a show have arrived, in either
 * order. The placement entry picks the SDK for a show, begin_show records it, and the events of
 * both SDKs then move one shared phase that reward_earned, settle_close and pay read. Mediation
 * events are subscribed once in on_start and filtered by unit, while ad-network handlers are
 * attached to each ad as it is taken into hold. Only one show is tracked at a time. A close also
 * requests the next ad, and the start and end of a show pause and resume app-open ads on the
 * facade.
 */
#include "revora/RVManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"
#include "revora/GameCallback.h"
#include "revora/PlaceholderReader.h"
#include "revora/Revora.h"
#include "revora/Revora_Attribution.h"
#include "revora/internal/AdNetworkRequest.h"
#include "revora/internal/ManagerInstance.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
using M = RVManager;
const engine::Registration<M> registration("RVManager", [](auto& t) {
  t.field("rewardedVideoAdisCompleted", &M::rewardedVideoAdisCompleted)
      .field("rewardedVideoAdClosed", &M::rewardedVideoAdClosed)
      .field("retryAttempt", &M::retryAttempt)
      .field("retryDelay", &M::retryDelay)
      .op("showRewardedVideoAds", [](M& m) { m.showRewardedVideoAds(nullptr, nullptr); })
      .op("isRewardedVideoAdAvailable", &M::isRewardedVideoAdAvailable)
      .op("loadRewardedVideoAds", &M::loadRewardedVideoAds)
      .op("loadAdNetworkRewardedAds", &M::loadAdNetworkRewardedAds)
      .op("loadMediationRewardedAd", &M::loadMediationRewardedAd);
});
}  // namespace

engine::Published<RVManager> RVManager::instance_;

RVManager* RVManager::Instance() { return published_or_found(instance_); }

Revora* RVManager::facade() const { return game_object().root().get<Revora>(); }

void RVManager::log(std::string_view msg) const {
  if (Revora* f = facade()) f->log(msg);
}

// Without a facade no unit matches, so the mediation handlers that test this do nothing.
bool RVManager::is_our_unit(const std::string& unit_id) const {
  const Revora* f = facade();
  return f && unit_id == f->ApplovoinRewardedVideoUnitID;
}

// The placement is read from the facade when the report is sent, not when the ad was requested, so
// a late click or paid event carries whatever placement the facade holds by then.
void RVManager::report_ad_network(AdStatus status, const platform::AdValue* value) {
  if (const Revora* f = facade())
    AnalyticsManager::of(world()).logAdNetworkData(status, AdFormats::RewardedVideo, f->getPlaceholder_RV(), value);
}

void RVManager::report_mediation(AdStatus status, const platform::AdInfo* info) {
  if (const Revora* f = facade())
    AnalyticsManager::of(world()).logMediationAdData(status, AdFormats::RewardedVideo, f->getPlaceholder_RV(), info);
}

// A duplicate keeps set_up_ false, and on_start then subscribes to nothing; otherwise two managers
// would answer the same mediation events and request loads twice.
void RVManager::on_create() { set_up_ = publish_unless_duplicate(instance_, *this); }

void RVManager::on_start() {
  if (!set_up_) return;
  // Events of other rewarded units are another caller's business.
  platform::MediationAdEvents& events = platform::MediationSdk::of(world()).rewarded_events;
  events.loaded.add(
      [this](const std::string& unit, const platform::AdInfo&) {
        if (is_our_unit(unit)) log("HandleRewardedVideoAdLoaded event received");
      },
      this);
  events.load_failed.add(
      [this](const std::string& unit, const platform::ErrorInfo&) {
        if (!is_our_unit(unit)) return;
        log("HandleRewardedAdFailedToLoad event received");
        retry_later();
      },
      this);
  events.received_reward.add(
      [this](const std::string& unit, const platform::MediationReward&, const platform::AdInfo&) {
        if (is_our_unit(unit)) reward_earned(Sdk::Mediation);
      },
      this);
  events.hidden.add([this](const std::string& unit, const platform::AdInfo&) { on_mediation_hidden(unit); }, this);
  events.display_failed.add(
      [this](const std::string& unit, const platform::ErrorInfo&, const platform::AdInfo&) {
        if (!is_our_unit(unit)) return;
        if (Revora* f = facade()) f->enableOpenAdsWhichWereTemporarilyPaused();
        log("OnRewardedAdFailedToDisplayEvent");
        // The show is over without a close, so a later reward for it finds phase None and is
        // ignored.
        if (show_sdk_ == Sdk::Mediation && phase_ == Phase::Showing) phase_ = Phase::None;
      },
      this);
  events.revenue_paid.add(
      [this](const std::string& unit, const platform::AdInfo& info) {
        if (is_our_unit(unit)) on_mediation_revenue(info);
      },
      this);
  events.clicked.add(
      [this](const std::string& unit, const platform::AdInfo& info) {
        if (is_our_unit(unit)) report_mediation(AdStatus::AdClick, &info);
      },
      this);
}

// Settles an ad-network close on a frame update rather than inside the SDK's close event. A reward
// that arrives between the two finds phase Closing, sets the completed flag and is paid here.
void RVManager::on_update() {
  if (!rewardedVideoAdClosed) return;
  // Cleared before settling, because the game callback may run inside settle_close and a close
  // flagged meanwhile must survive to the next update.
  rewardedVideoAdClosed = false;
  settle_close(Sdk::AdNetwork);
}

// ---- The callback contract ---------------------------------------------------------------------

void RVManager::begin_show(Sdk sdk, Callback completed) {
  rewardedVideoAdCallbackAction = std::move(completed);
  rewardedVideoAdisCompleted = false;  // a flag left from an earlier show never pays for this one
  rewardedVideoAdClosed = false;
  phase_ = Phase::Showing;
  show_sdk_ = sdk;
}

// Accepts a reward only from the SDK of the current show. Reward first: Showing, the flag is set,
// and the close pays. Close first: settle_close has left AwaitingReward, so the reward pays at
// once.
void RVManager::reward_earned(Sdk sdk) {
  if (sdk != show_sdk_ || phase_ == Phase::None) {
    log("Rewarded Video reward received without a show of its own; ignored.");
    return;
  }
  rewardedVideoAdisCompleted = true;
  if (phase_ == Phase::AwaitingReward) pay();
}

// Pays when the reward is already in; otherwise leaves the show in AwaitingReward so that a late
// reward can still pay. With no callback it doesn't pay even after a reward, and the completed
// flag stays set. A close from the other SDK, or one for a show already settled, leaves the phase
// alone.
void RVManager::settle_close(Sdk sdk) {
  const bool this_show = sdk == show_sdk_ && (phase_ == Phase::Showing || phase_ == Phase::Closing);
  if (this_show && rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
    pay();
    return;
  }
  if (this_show) phase_ = Phase::AwaitingReward;
  if (sdk == Sdk::AdNetwork) log("Rewarded Video Ad is not completed or callback is Null.");
}

// All state is reset and the callback moved out before the game code runs. A callback that starts
// another show therefore keeps the state begin_show sets for it, and a second reward event finds
// phase None and can't pay twice.
void RVManager::pay() {
  rewardedVideoAdisCompleted = false;
  phase_ = Phase::None;
  Callback callback = std::move(rewardedVideoAdCallbackAction);
  rewardedVideoAdCallbackAction = nullptr;
  run_game_callback(world(), callback, kRVFailure);
}

// ---- Show ----------------------------------------------------------------------------------------

bool RVManager::showRewardedVideoAds(Callback rewardedAdCompleted, Callback rewardedFailedCallback) {
  Revora* f = facade();
  if (!f) return false;
  if (!f->getAdsSDKInitialized()) {
    log("SDK is not Initialized. Make sure you have called init function.");
    return false;
  }
  const Placeholder* entry = PlaceholderReader::of(world()).getPlceHolderObj(f->getPlaceholder_RV());
  if (!entry) {
    log("RV Json Object is Null. Check JSON");
    return false;
  }
  if (!entry->RV.Enabled) {
    log("RV are Disabled from Json for Placeholder: " + to_string(f->getPlaceholder_RV()));
    return false;
  }
  // Network 2 takes the ad-network SDK; any other value, such as 0 or 3, falls to mediation.
  if (entry->RV.Network == 2) {
    if (rewardedVideoAd && rewardedVideoAd->can_show()) {
      f->pauseOpenAdsTemporarily();
      begin_show(Sdk::AdNetwork, std::move(rewardedAdCompleted));
      // Keeps loadAdNetworkRewardedAds from destroying the ad while it plays, for example when a
      // mediation retry asks for loads on both SDKs.
      adNetworkAdOnScreen_ = true;
      // The SDK keeps the handler with the show, which may outlive this manager.
      engine::Ref<RVManager> self(this);
      rewardedVideoAd->show([self](const platform::Reward&) {
        if (RVManager* m = self.get()) m->reward_earned(Sdk::AdNetwork);
      });
      return true;
    }
  } else {
    platform::MediationSdk& mediation = platform::MediationSdk::of(world());
    if (mediation.is_rewarded_ready(f->ApplovoinRewardedVideoUnitID)) {
      f->pauseOpenAdsTemporarily();
      begin_show(Sdk::Mediation, std::move(rewardedAdCompleted));
      mediation.show_rewarded(f->ApplovoinRewardedVideoUnitID, to_string(f->getPlaceholder_RV()));
      return true;
    }
  }
  if (rewardedFailedCallback) rewardedFailedCallback();
  report_mediation(AdStatus::AdFailedToShow);
  loadRewardedVideoAds();
  return false;
}

// Not a pure query: for an enabled entry, a false answer also requests a load, so a caller that
// polls it may send a request each time.
bool RVManager::isRewardedVideoAdAvailable(Placeholders placeholer) {
  const Placeholder* entry = PlaceholderReader::of(world()).getPlceHolderObj(placeholer);
  if (!entry) {
    log("RV Json Object is Null. Check JSON");
    return false;
  }
  if (!entry->RV.Enabled) {
    log("RV are Disabled from Json for Placeholder: " + to_string(placeholer));
    return false;
  }
  if (entry->RV.Network == 2) {
    if (rewardedVideoAd && rewardedVideoAd->can_show()) return true;
    loadRewardedVideoAds();
    log("AdNetwork RewardedAd is Null");
    return false;
  }
  const Revora* f = facade();
  if (f && platform::MediationSdk::of(world()).is_rewarded_ready(f->ApplovoinRewardedVideoUnitID)) return true;
  loadRewardedVideoAds();
  return false;
}

// ---- Loading -------------------------------------------------------------------------------------

void RVManager::loadRewardedVideoAds() {
  const PlaceholderReader& reader = PlaceholderReader::of(world());
  if (reader.areRewardedAdNetwork()) {
    report_ad_network(AdStatus::AdRequest);
    loadAdNetworkRewardedAds();
  }
  if (reader.areRewardedMediation()) {
    report_mediation(AdStatus::AdRequest);
    loadMediationRewardedAd();
  }
}

void RVManager::loadMediationRewardedAd() {
  if (const Revora* f = facade()) platform::MediationSdk::of(world()).load_rewarded(f->ApplovoinRewardedVideoUnitID);
}

void RVManager::loadAdNetworkRewardedAds() {
  const Revora* f = facade();
  if (!f) return;
  if (adNetworkAdOnScreen_) {
    log("AdNetwork RewardedAd is on screen; it loads again when it closes.");
    return;
  }
  // The held ad goes before the request is sent, so no ad-network ad can be shown until the answer
  // comes.
  forget_ad_network_ad();
  platform::AdNetworkSdk::of(world()).load_rewarded(
      f->AdNetworkRVideoID, make_ad_network_request(world()),
      [this](std::shared_ptr<platform::RewardedAd> ad, const std::optional<platform::AdError>& error) {
        log("Loading RewardedVideoAd");
        // A failed ad-network load schedules no retry of its own, unlike the mediation handler;
        // the next attempt waits for another call to loadRewardedVideoAds.
        if (!ad || error) {
          log("HandleRewardedAdFailedToLoad event received with message: " + (error ? error->message : ""));
          return;
        }
        log("HandleRewardedVideoAdLoaded event received");
        if (adNetworkAdOnScreen_) {
          // A second load answered while the first ad plays; the close loads afresh.
          ad->destroy();
          return;
        }
        hold(std::move(ad));
      },
      this);
}

void RVManager::forget_ad_network_ad() {
  if (!rewardedVideoAd) return;
  rewardedVideoAd->destroy();
  rewardedVideoAd.reset();
}

void RVManager::hold(std::shared_ptr<platform::RewardedAd> ad) {
  forget_ad_network_ad();  // an older answer still held would otherwise stay loaded unseen
  rewardedVideoAd = std::move(ad);
  platform::RewardedAd& held = *rewardedVideoAd;
  held.on_opened.add([this] { log("HandleRewardedAdOpening event received for RV"); }, this);
  held.on_closed.add(
      [this] {
        Revora* f = facade();
        // Must be cleared before the reload below, which would otherwise return early and request
        // no new ad-network ad.
        adNetworkAdOnScreen_ = false;
        log("HandleRewardedVideoAdClosed event received");
        if (f) f->setlastAdShownTime(world().time().now_utc());
        loadRewardedVideoAds();
        if (f) f->setAdShowingAtTheMoment(false);
        // Closing still counts as a live show for reward_earned; the flag set next lets on_update
        // settle it.
        if (show_sdk_ == Sdk::AdNetwork && phase_ == Phase::Showing) phase_ = Phase::Closing;
        rewardedVideoAdClosed = true;
        if (f) f->enableOpenAdsWhichWereTemporarilyPaused();
      },
      this);
  held.on_impression_recorded.add([this] { log("HandleRewardedVideoAdImpressionRecorded event received"); }, this);
  held.on_clicked.add(
      [this] {
        log("HandleRewardedVideoAdClicked event received");
        report_ad_network(AdStatus::AdClick);
      },
      this);
  held.on_failed_to_show.add(
      [this](const platform::AdError& error) {
        adNetworkAdOnScreen_ = false;
        log("HandleRewardedAdFailedToShow event received with message: " + error.message);
        if (show_sdk_ == Sdk::AdNetwork && phase_ == Phase::Showing) phase_ = Phase::None;
        // No close follows a failed show, so nothing else would end the pause the show set.
        if (Revora* f = facade()) f->enableOpenAdsWhichWereTemporarilyPaused();
      },
      this);
  held.on_paid.add(
      [this](const platform::AdValue& value) {
        log("AdNetwork Ad Paid.");
        if (Revora* f = facade()) {
          f->setlastAdShownTime(world().time().now_utc());
          // The paid event marks the ad as showing and the close handler clears the mark again.
          f->setAdShowingAtTheMoment(true);
        }
        report_ad_network(AdStatus::AdPaid, &value);
        Revora_Attribution::trackAdNetworkRevenue(world(), value, AdFormats::RewardedVideo);
      },
      this);
}

// ---- Mediation events ----------------------------------------------------------------------------

void RVManager::on_mediation_hidden(const std::string& unit_id) {
  if (!is_our_unit(unit_id)) return;
  Revora* f = facade();
  log("HandleRewardedVideoAdClosed event received");
  if (f) f->setlastAdShownTime(world().time().now_utc());
  loadRewardedVideoAds();
  if (f) f->setAdShowingAtTheMoment(false);
  settle_close(Sdk::Mediation);
  if (f) f->enableOpenAdsWhichWereTemporarilyPaused();
}

void RVManager::on_mediation_revenue(const platform::AdInfo& info) {
  AnalyticsManager::of(world()).logAdImpression(info);
  if (Revora* f = facade()) {
    f->setlastAdShownTime(world().time().now_utc());
    f->setAdShowingAtTheMoment(true);
  }
  Revora_Attribution::trackMediationRevenue(world(), info, AdFormats::RewardedVideo);
  report_mediation(AdStatus::AdPaid, &info);
}

// Doubles the delay with each failed mediation load until the exponent reaches kMaxRetryExponent.
// Counting from 0, the first failure gives 2 and the third gives 8, if the cap allows. The counter
// stops at INT_MAX instead of overflowing.
void RVManager::retry_later() {
  if (retryAttempt < INT_MAX) ++retryAttempt;
  retryDelay = std::pow(2.0, std::min(kMaxRetryExponent, retryAttempt));
  world().after_game(retryDelay, [this] { loadRewardedVideoAds(); }, this);
}

}  // namespace revora
