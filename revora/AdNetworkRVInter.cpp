/*
 * Loads, holds and shows one rewarded interstitial and turns the SDK's events into game callbacks.
 * The SDK handlers and showAdNetworkRVInter() mostly just set flags; on_update() reads them,
 * judges a finished show, runs the stored callback and schedules the reload. A reload passes
 * through invokeLoadAd(), which waits a growing delay before loadAdNetworkRVInter() asks the SDK
 * for an ad. CurrentlyTheAdIsBeingLoaded blocks a second load from the request until the ad opens
 * or fails.
 */
#include "revora/AdNetworkRVInter.h"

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
#include "revora/GameCallback.h"
#include "revora/Revora.h"
#include "revora/Revora_Attribution.h"
#include "revora/internal/AdNetworkRequest.h"
#include "revora/internal/ManagerInstance.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
using M = AdNetworkRVInter;
const engine::Registration<M> registration("AdNetworkRVInter", [](auto& t) {
  t.field("CurrentlyTheAdIsBeingLoaded", &M::CurrentlyTheAdIsBeingLoaded)
      .field("adRewarded", &M::adRewarded)
      .field("adCompleted", &M::adCompleted)
      .field("adFailed", &M::adFailed)
      .field("invokeLoadCall", &M::invokeLoadCall)
      .field("retryAttempt", &M::retryAttempt)
      .field("retryDelay", &M::retryDelay)
      .op("showAdNetworkRVInter", [](M& m, Placeholders p) { m.showAdNetworkRVInter(p, nullptr, nullptr); })
      .op("loadAdNetworkRVInter", &M::loadAdNetworkRVInter)
      .op("invokeLoadAd", &M::invokeLoadAd);
});
}  // namespace

engine::Published<AdNetworkRVInter> AdNetworkRVInter::instance_;

AdNetworkRVInter* AdNetworkRVInter::Instance() { return published_or_found(instance_); }

// Looked up at each call on the root of this object's hierarchy, so callers must handle null.
Revora* AdNetworkRVInter::facade() const { return game_object().root().get<Revora>(); }

void AdNetworkRVInter::log(std::string_view msg) const {
  if (Revora* f = facade()) f->log(msg);
}

void AdNetworkRVInter::report(AdStatus status, Placeholders placement, const platform::AdValue* value) {
  AnalyticsManager::of(world()).logAdNetworkData(status, AdFormats::RewardedInterestitial, placement, value);
}

// The result decides whether on_update() does anything: an instance that was not published stays
// idle.
void AdNetworkRVInter::on_create() { set_up_ = publish_unless_duplicate(instance_, *this); }

void AdNetworkRVInter::on_update() {
  if (!set_up_) return;
  // The verdict waits for this hook because the reward may arrive after the close. If the close
  // comes first, showing_ is still true, so a reward before this point sets adRewarded and the
  // show completes; with no reward by now it fails.
  if (closed_) {
    closed_ = false;
    showing_ = false;
    if (adRewarded) {
      adRewarded = false;
      adCompleted = true;
    } else {
      adFailed = true;
    }
  }
  // Each request is cleared before its callback runs, so a callback that starts the next show
  // leaves that show's requests standing.
  if (adCompleted) {
    adCompleted = false;
    const Callback completed = rvCompletedCallBack;  // a copy: the callback may start the next show
    run_game_callback(world(), completed, kRVInterFailure);
  }
  // Tested after the completion callback, so if that callback starts a show that finds no ad, the
  // new failure callback runs in this same pass.
  if (adFailed) {
    adFailed = false;
    const Callback failed = rvFailedCallBack;
    run_game_callback(world(), failed, kRVInterFailure);
  }
  // Comes last so that a reload requested by a show started in one of the callbacks above is
  // scheduled at once.
  if (invokeLoadCall) {
    invokeLoadCall = false;
    invokeLoadAd();
  }
}

void AdNetworkRVInter::invokeLoadAd() {
  // Stops at INT_MAX, since one more increment would overflow a signed int.
  if (retryAttempt < INT_MAX) ++retryAttempt;
  // The count is raised first, so the first delay is 2^1 = 2 seconds; the sixth is 2^6 = 64, and
  // the seventh is capped at 64 too.
  retryDelay = std::pow(2.0, std::min(kMaxRetryExponent, retryAttempt));
  world().after_game(retryDelay, [this] { loadAdNetworkRVInter(); }, this);
}

bool AdNetworkRVInter::isRewardedIntertitialAvailable() {
  return rewardedInterstitialAd && rewardedInterstitialAd->can_show();
}

// ---- Loading -------------------------------------------------------------------------------------

void AdNetworkRVInter::loadAdNetworkRVInter() {
  const Revora* f = facade();
  // The flag stays set after a successful load until the ad opens, so a delayed reload that fires
  // meanwhile leaves the waiting ad alone.
  if (!f || CurrentlyTheAdIsBeingLoaded) return;
  CurrentlyTheAdIsBeingLoaded = true;
  report(AdStatus::AdRequest, f->getPlaceholder_Inter());
  // The old ad goes before the request, so nothing can be shown until the new one arrives.
  forget_ad();
  platform::AdNetworkSdk::of(world()).load_rewarded_interstitial(
      f->AdNetworkRVInterID, make_ad_network_request(world()),
      [this](std::shared_ptr<platform::RewardedInterstitialAd> ad, const std::optional<platform::AdError>& error) {
        if (!ad || error) {
          log("rewarded interstitial ad failed to load an ad with error : " + (error ? error->text() : ""));
          // Reopens the way for another load but schedules none; the next show that finds no ad
          // requests it.
          CurrentlyTheAdIsBeingLoaded = false;
          return;
        }
        log("Rewarded interstitial ad loaded with response : " + ad->response_info().description());
        // The loading flag is left set on purpose here: it now stands for an ad held and not yet
        // opened.
        hold(std::move(ad));
      },
      this);
}

void AdNetworkRVInter::forget_ad() {
  if (!rewardedInterstitialAd) return;
  rewardedInterstitialAd->destroy();  // its handlers go with it
  rewardedInterstitialAd.reset();
}

void AdNetworkRVInter::hold(std::shared_ptr<platform::RewardedInterstitialAd> ad) {
  forget_ad();
  rewardedInterstitialAd = std::move(ad);
  platform::RewardedInterstitialAd& held = *rewardedInterstitialAd;
  held.on_paid.add(
      [this](const platform::AdValue& value) {
        log("Rewarded interstitial ad paid " + std::to_string(value.value_micros) + " " + value.currency_code + ".");
        Revora_Attribution::trackAdNetworkRevenue(world(), value, AdFormats::RewardedInterestitial);
        if (const Revora* f = facade()) report(AdStatus::AdPaid, f->getPlaceholder_RVInter(), &value);
      },
      this);
  held.on_impression_recorded.add([this] { log("AdNetwork Rewarded interstitial ad recorded an impression."); },
                                  this);
  held.on_clicked.add(
      [this] {
        log("Rewarded interstitial ad was clicked.");
        if (const Revora* f = facade()) report(AdStatus::AdClick, f->getPlaceholder_RVInter());
      },
      this);
  held.on_opened.add(
      [this] {
        // Once open, the ad is used up, so a new load is allowed from here on.
        CurrentlyTheAdIsBeingLoaded = false;
        if (Revora* f = facade()) f->pauseOpenAdsTemporarily();
      },
      this);
  held.on_closed.add(
      [this] {
        if (Revora* f = facade()) f->enableOpenAdsWhichWereTemporarilyPaused();
        log("Rewarded interstitial ad full screen content closed.");
        // A close without a show under way has no callback to run, so it is not put up for
        // judgement.
        if (showing_) closed_ = true;
        CurrentlyTheAdIsBeingLoaded = false;
        invokeLoadCall = true;
      },
      this);
  held.on_failed_to_show.add(
      [this](const platform::AdError& error) {
        CurrentlyTheAdIsBeingLoaded = false;
        // The failure is settled here, and clearing showing_ keeps a later close or reward from
        // being counted for this show.
        if (showing_) {
          showing_ = false;
          adFailed = true;
        }
        log("Rewarded interstitial ad failed to open full screen content with error : " + error.text());
        invokeLoadCall = true;
      },
      this);
}

// ---- Show ----------------------------------------------------------------------------------------

bool AdNetworkRVInter::showAdNetworkRVInter(Placeholders /*placeHolderName*/, Callback rewardedAdCompleted,
                                            Callback rewardedFailedCallback) {
  // Replaces the callbacks of an earlier show; if that show was still waiting for its verdict, the
  // flags cleared below mean its callbacks do not run.
  rvCompletedCallBack = std::move(rewardedAdCompleted);
  rvFailedCallBack = std::move(rewardedFailedCallback);
  // A show starts clean: nothing earned, nothing requested by an earlier one.
  adRewarded = false;
  adCompleted = false;
  adFailed = false;
  closed_ = false;
  if (rewardedInterstitialAd && rewardedInterstitialAd->can_show()) {
    // Set before the SDK is asked to show, because the handlers test it to tell whether an event
    // belongs to a show.
    showing_ = true;
    // The reward may arrive after this component is gone; the reference then gives null and the
    // reward is dropped.
    engine::Ref<AdNetworkRVInter> self(this);
    rewardedInterstitialAd->show([self](const platform::Reward&) {
      AdNetworkRVInter* m = self.get();
      if (!m) return;
      if (m->showing_)
        m->adRewarded = true;
      else
        m->log("Rewarded interstitial reward received without a show of its own; ignored.");
    });
    return true;
  }
  showing_ = false;
  if (rewardedInterstitialAd) {
    // Held but spent or stale: its load is over, so the reload below must not wait for it.
    forget_ad();
    // Without this, loadAdNetworkRVInter() would return at once, taking the dropped ad for one
    // still waiting.
    CurrentlyTheAdIsBeingLoaded = false;
  }
  log("AdNetwork RV Inter Failed to Show. Either it is Null of is not Able to Show. Trying to Load Again.");
  // The failure callback is left to on_update(), so the game does not get it from inside its own
  // call to show.
  adFailed = true;
  invokeLoadCall = true;
  if (const Revora* f = facade()) report(AdStatus::AdFailedToShow, f->getPlaceholder_RVInter());
  return false;
}

}  // namespace revora
