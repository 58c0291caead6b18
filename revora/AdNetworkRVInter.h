#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/services/ads/RewardedInterstitialAd.h"
#include "revora/AnalyticsManager.h"
#include "revora/Placeholders.h"

namespace revora {

class Revora;

// The rewarded interstitial, served by the ad-network SDK only. It sits on the facade's
// RVInterObj, which stays off until the document puts rewarded interstitials on the ad-network
// SDK (`Revora::enabelRVInterAds`); while off, no manager is found and the facade answers for it.
//
// Callbacks, each run by the next frame's hook while the object is on:
//   - reward earned and ad closed: the completion callback, once;
//   - closed without reward, failed to open, or nothing ready: the failure callback.
// The close is judged on that next frame, so a reward delivered just after the close still
// counts; one that comes after the show was judged, or with no show at all, is ignored. Each show
// starts with the earned flag clear and its callbacks stored before the SDK is asked to show.
//
// Every reload, the one after a successful show too, waits 2, 4, 8, 16, 32 and then 64 scaled
// seconds for good (the count is never reset).
class AdNetworkRVInter : public engine::Behaviour<AdNetworkRVInter> {
 public:
  using Callback = std::function<void()>;
  using AdFormats = AnalyticsManager::AdFormats;
  using AdStatus = AnalyticsManager::AdStatus;

  static constexpr int kMaxRetryExponent = 6;

  // The live manager (its object switched on), or null.
  static AdNetworkRVInter* Instance();

  std::shared_ptr<platform::RewardedInterstitialAd> rewardedInterstitialAd;
  // A load is in flight, or its ad is held and not yet opened.
  bool CurrentlyTheAdIsBeingLoaded = false;
  // The reward was granted in the current show.
  bool adRewarded = false;
  // Requests for the next frame: run the completion, run the failure, schedule a reload.
  bool adCompleted = false;
  bool adFailed = false;
  bool invokeLoadCall = false;
  Callback rvCompletedCallBack;
  Callback rvFailedCallBack;
  int retryAttempt = 0;
  double retryDelay = 0;  // scaled seconds

  void on_create() override;
  void on_update() override;

  // Shows the held ad; false, with the failure callback on the next frame and a reload
  // scheduled, when there is none that can be shown.
  bool showAdNetworkRVInter(Placeholders placeHolderName, Callback rewardedAdCompleted,
                            Callback rewardedFailedCallback);
  // Does nothing while a load is in flight or its ad is held unopened.
  void loadAdNetworkRVInter();
  // The next reload, after the growing delay.
  void invokeLoadAd();
  bool isRewardedIntertitialAvailable();

 private:
  Revora* facade() const;
  void log(std::string_view msg) const;
  void report(AdStatus status, Placeholders placement, const platform::AdValue* value = nullptr);
  void hold(std::shared_ptr<platform::RewardedInterstitialAd> ad);
  void forget_ad();

  static engine::Published<AdNetworkRVInter> instance_;
  bool set_up_ = false;
  bool showing_ = false;  // a show is under way and not yet judged
  bool closed_ = false;   // its close came; the next frame judges it
};

}  // namespace revora
