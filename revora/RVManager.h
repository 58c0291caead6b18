#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/services/ads/RewardedAd.h"
#include "platform/services/mediation/MediationTypes.h"
#include "revora/AnalyticsManager.h"
#include "revora/Placeholders.h"

namespace revora {

class Revora;

// Loads and shows rewarded videos on either SDK, as the placement document says for each
// placement, and keeps the game's callback contract:
//   - reward earned and ad closed: the completion callback, once;
//   - closed without reward, or failed to open: no callback;
//   - nothing ready: the failure callback (if given) at once.
//
// A reward belongs to the show it was earned in. SDKs deliver the reward and the close in either
// order, so a reward that comes after the close of the same show still runs that show's
// completion, once; a reward with no show of its own (a second one, or one for no show at all)
// is ignored. Each show starts with the earned flag clear, and its callback is stored before the
// SDK is asked to show, so an early answer finds it.
//
// A component of the package root (`build_revora`). Mediation load failures are retried after 2,
// 4, 8, 16, 32 and then 64 scaled seconds for good; a failed ad-network load waits for the next
// request (an availability test, a failed show or a close).
class RVManager : public engine::Behaviour<RVManager> {
 public:
  using Callback = std::function<void()>;
  using AdFormats = AnalyticsManager::AdFormats;
  using AdStatus = AnalyticsManager::AdStatus;

  static constexpr int kMaxRetryExponent = 6;

  // The live manager, or null.
  static RVManager* Instance();

  // Completion callback of the current show; a show closed without reward keeps it until the
  // next show replaces it.
  Callback rewardedVideoAdCallbackAction;
  // The reward was earned in the current show.
  bool rewardedVideoAdisCompleted = false;
  // Set by the ad-network close for the next frame.
  bool rewardedVideoAdClosed = false;
  std::shared_ptr<platform::RewardedAd> rewardedVideoAd;
  int retryAttempt = 0;
  double retryDelay = 0;  // scaled seconds

  void on_create() override;
  // Subscribes to the mediation rewarded events.
  void on_start() override;
  // Settles an ad-network show after its close.
  void on_update() override;

  // Shows a rewarded video of the current placement (the facade's Placeholder_RV); true when one
  // was handed to an SDK.
  bool showRewardedVideoAds(Callback rewardedAdCompleted, Callback rewardedFailedCallback);
  // Whether the placement's SDK holds a rewarded video; asks for a load when not.
  bool isRewardedVideoAdAvailable(Placeholders placeholer);
  void loadRewardedVideoAds();
  void loadAdNetworkRewardedAds();
  // The mediation unit's load, also the first one once the mediation SDK has started.
  void loadMediationRewardedAd();

 private:
  // Where the current show stands. Closing: the ad-network close came and the next frame
  // settles it. AwaitingReward: closed without reward; a reward now still pays, once.
  enum class Phase { None, Showing, Closing, AwaitingReward };
  enum class Sdk { AdNetwork, Mediation };

  Revora* facade() const;
  void log(std::string_view msg) const;
  bool is_our_unit(const std::string& unit_id) const;
  void report_ad_network(AdStatus status, const platform::AdValue* value = nullptr);
  void report_mediation(AdStatus status, const platform::AdInfo* info = nullptr);
  void begin_show(Sdk sdk, Callback completed);
  // A reward from `sdk`: counted for its show, paid at once after an unrewarded close.
  void reward_earned(Sdk sdk);
  // The close of the show on `sdk`: pays an earned reward, else waits for a late one.
  void settle_close(Sdk sdk);
  void pay();
  void hold(std::shared_ptr<platform::RewardedAd> ad);
  void forget_ad_network_ad();
  void retry_later();

  void on_mediation_hidden(const std::string& unit_id);
  void on_mediation_revenue(const platform::AdInfo& info);

  static engine::Published<RVManager> instance_;
  bool set_up_ = false;
  Phase phase_ = Phase::None;
  Sdk show_sdk_ = Sdk::Mediation;
  // The held ad-network ad is on screen: a load asked for meanwhile (an availability test) must
  // not destroy it, or its close and reward would never come.
  bool adNetworkAdOnScreen_ = false;
};

}  // namespace revora
