/*
 * Runs rewarded videos and rewarded interstitials from the facade's show calls to the game's
 * callbacks, on simulated SDKs and a simulated clock. A test usually queues SDK outcomes in a
 * policy, starts the run with a placement document, calls show, lets time pass, and then reads
 * callbacks, toasts, log lines and load counts. Policies that affect the first loads must be set
 * before start, because start already requests rewarded videos. The two ad kinds differ in timing:
 * with nothing ready, a rewarded video fails inside the show call, a rewarded interstitial one
 * frame later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/revora/AdsRunFixture.h"

using namespace ads_test;
using platform::AdFormat;
using platform::MediationFormat;

namespace {

// The two toasts differ only in the capitals of "internet connection", and the tests use that to
// tell which path was taken. Evening out the spelling would hide the difference.
constexpr const char* kNotReadyToast = "Rewarded Videos are Not Available. Check your internet connection.";
constexpr const char* kNoConnectionToast = "Rewarded Videos are Not Available. Check your Internet Connection.";

// What the game's two callbacks saw, with the frame of each call.
struct Callbacks {
  int completed = 0, failed = 0;
  std::uint64_t completed_frame = 0, failed_frame = 0;
  // The callback holds this object and the world by reference, so both must outlive any frame in
  // which the ad could still finish.
  revora::Revora::AdCallback on_completed(engine::World& w) {
    return [this, &w] {
      ++completed;
      completed_frame = w.time().frame();
    };
  }
  revora::Revora::AdCallback on_failed(engine::World& w) {
    return [this, &w] {
      ++failed;
      failed_frame = w.time().frame();
    };
  }
};

std::vector<std::string> toasts(AdsRun& r) {
  std::vector<std::string> out;
  for (const platform::ToastRecord& t : r.toast().shown()) out.push_back(t.message);
  return out;
}

// Rewarded videos at Menu (mediation) and Selection (ad network).
struct Sdk {
  const char* name;
  Placeholders placement;
};
const Sdk kSdks[] = {{"mediation", Placeholders::Menu}, {"ad network", Placeholders::Selection}};

// then queues the outcome for a single show; a second show in the same run plays through and
// rewards as usual.
void close_early(AdsRun& r, Placeholders placement) {
  if (placement == Placeholders::Menu)
    r.mediation().policy.format(MediationFormat::Rewarded).close_before_reward.then(true);
  else
    r.ads().policy.format(AdFormat::Rewarded).close_before_reward.then(true);
}

// The count runs from the start of the run and includes the first load, so tests take it before
// the action and expect that number plus one.
std::size_t rewarded_loads(AdsRun& r, Placeholders placement) {
  return placement == Placeholders::Menu ? r.loads_of("mediation", r.rewarded_unit())
                                         : r.loads_of("ads", r.facade->AdNetworkRVideoID);
}

// The open-ad pause must hold as soon as the show call returns, while the completion must not have
// run yet. It comes during the three seconds that follow, and the paid ad is reported just once.
TEST(Rewarded, AWatchedAdRunsTheCompletionOnceAfterItCloses) {
  for (const Sdk& sdk : kSdks) {
    SCOPED_TRACE(sdk.name);
    AdsRun r;
    r.start(both_sdks());
    Callbacks cb;
    r.facade->showRewardedVideoAds(sdk.placement, cb.on_completed(r.world), cb.on_failed(r.world));
    EXPECT_TRUE(r.facade->isOpenAdsPaused());
    EXPECT_EQ(cb.completed, 0);
    r.run_seconds(3);
    EXPECT_EQ(cb.completed, 1);
    EXPECT_EQ(cb.failed, 0);
    EXPECT_TRUE(toasts(r).empty());
    EXPECT_EQ(r.facade->getPlaceholder_RV(), sdk.placement);
    EXPECT_EQ(r.logged("Trying to show ad for " + revora::to_string(sdk.placement)), 1u);
    ASSERT_EQ(r.analytics_service().events_named("AdPaid").size(), 1u);
    EXPECT_EQ(r.analytics_service().events_named("AdPaid")[0]->parameter("AdFormat")->text(), "RewardedVideo");
  }
}

// An early close is neither a success nor a failure to the game: both callbacks stay silent. A
// game that waits for one of them to go on would wait forever.
TEST(Rewarded, ClosedEarlyRunsNoCallbackLoadsAgainAndRestartsTheInterval) {
  for (const Sdk& sdk : kSdks) {
    SCOPED_TRACE(sdk.name);
    AdsRun r;
    close_early(r, sdk.placement);
    r.start(both_sdks());
    r.facade->setadTimerInter(30);
    // 100 seconds exceed the 30-second interval, so the time check would pass here. When it
    // refuses after the show, only the close can have restarted the interval.
    r.last_ad_seconds_ago(100);
    const std::size_t loads = rewarded_loads(r, sdk.placement);
    Callbacks cb;
    r.facade->showRewardedVideoAds(sdk.placement, cb.on_completed(r.world), cb.on_failed(r.world));
    r.run_seconds(3);
    EXPECT_EQ(cb.completed, 0);
    EXPECT_EQ(cb.failed, 0);
    EXPECT_EQ(rewarded_loads(r, sdk.placement), loads + 1) << "the next rewarded video is requested";
    EXPECT_FALSE(r.facade->canShowInterBecauseOfTimeCheck()) << "the close restarted the interval";
    EXPECT_FALSE(r.facade->getAdShowingAtTheMoment());
    // A further 30 seconds give a leftover callback time to fire, for instance when the newly
    // requested ad arrives.
    r.run_seconds(30);
    EXPECT_EQ(cb.completed, 0) << "the stored callback never fires for that show";
  }
}

// A slot switched off in the document ends the show with the general toast. Even the failure
// callback is skipped, unlike the case where the slot is on but no ad is loaded.
TEST(Rewarded, ADisabledPlacementShowsTheToastAndRunsNoCallback) {
  Document doc = both_sdks();
  doc.set("Shop", "RV", slot(false, 1));
  AdsRun r;
  r.start(doc);
  Callbacks cb;
  r.facade->showRewardedVideoAds(Placeholders::Shop, cb.on_completed(r.world), cb.on_failed(r.world));
  r.run_seconds(3);
  EXPECT_EQ(r.logged("RV are Disabled from Json for Placeholder: Shop"), 1u);
  EXPECT_EQ(toasts(r), std::vector<std::string>{kNotReadyToast});
  EXPECT_EQ(cb.completed + cb.failed, 0);
  EXPECT_EQ(r.mediation_shows(r.rewarded_unit()), 0u);
}

TEST(Rewarded, NothingReadyRunsTheFailureCallbackAtOnceAndLoadsAgain) {
  for (const Sdk& sdk : kSdks) {
    SCOPED_TRACE(sdk.name);
    AdsRun r;
    // One no-fill per SDK is queued, and the load made by start uses it up. The show therefore
    // finds no ad, while the load it asks for can succeed.
    r.mediation().policy.format(MediationFormat::Rewarded).no_fill.then(platform::MediationPolicy::no_fill_error());
    r.ads().policy.format(AdFormat::Rewarded).no_fill.then(platform::AdNetworkPolicy::no_fill_error());
    r.start(both_sdks());
    const std::size_t loads = rewarded_loads(r, sdk.placement);
    Callbacks cb;
    r.facade->showRewardedVideoAds(sdk.placement, cb.on_completed(r.world), cb.on_failed(r.world));
    EXPECT_EQ(cb.failed, 1) << "inside the call";
    EXPECT_EQ(toasts(r), std::vector<std::string>{kNotReadyToast});
    EXPECT_EQ(rewarded_loads(r, sdk.placement), loads + 1);
    EXPECT_FALSE(r.facade->isOpenAdsPaused());
    r.run_seconds(3);
    EXPECT_EQ(cb.completed, 0);
  }
}

// The connection is cut after start, when the ad is already loaded. With the check off that ad
// still plays and completes; with the check on the show stops at the toast.
TEST(Rewarded, WithoutAConnectionTheNoConnectionToastShowsWhenTheCheckIsOn) {
  for (bool check : {false, true}) {
    SCOPED_TRACE(check ? "check on" : "check off");
    AdsRun r;
    r.start(both_sdks());
    r.world.device().reachability = engine::NetworkReachability::NotReachable;
    r.facade->setEnableNoInternetCheck(check);
    Callbacks cb;
    r.facade->showRewardedVideoAds(Placeholders::Menu, cb.on_completed(r.world));
    r.run_seconds(3);
    EXPECT_EQ(cb.completed, check ? 0 : 1);
    EXPECT_EQ(toasts(r), check ? std::vector<std::string>{kNoConnectionToast} : std::vector<std::string>{});
  }
}

// The first show closes early and its callback never runs. The second show must bring its own
// callback and not set off the old one, so the counts end at 0 and 1.
TEST(Rewarded, TheSecondShowsCallbackReplacesOneLeftByAnUnrewardedClose) {
  AdsRun r;
  close_early(r, Placeholders::Menu);
  r.start(both_sdks());
  int first = 0, second = 0;
  r.facade->showRewardedVideoAds(Placeholders::Menu, [&] { ++first; });
  r.run_seconds(3);
  r.facade->showRewardedVideoAds(Placeholders::Menu, [&] { ++second; });
  r.run_seconds(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// The pause is taken when show is called, so a show that fails must give it back or open ads would
// stay blocked. The release is delayed: it is logged within the first second, and the pause is
// gone after 16 seconds at the latest.
TEST(Rewarded, AnAdThatFailsToShowReleasesTheOpenAdPauseOnEitherSdk) {
  for (const Sdk& sdk : kSdks) {
    SCOPED_TRACE(sdk.name);
    AdsRun r;
    r.ads().policy.format(AdFormat::Rewarded).fail_to_show.then(platform::AdNetworkPolicy::show_error());
    r.mediation().policy.format(MediationFormat::Rewarded).fail_to_show.then(platform::MediationPolicy::display_error());
    r.start(both_sdks());
    Callbacks cb;
    r.facade->showRewardedVideoAds(sdk.placement, cb.on_completed(r.world), cb.on_failed(r.world));
    EXPECT_TRUE(r.facade->isOpenAdsPaused());
    r.run_seconds(1);
    EXPECT_EQ(r.logged("Call sent to Enable Temporary OpenAds Paused"), 1u) << "the failure starts the release";
    r.run_seconds(15);
    EXPECT_FALSE(r.facade->isOpenAdsPaused());
    EXPECT_EQ(cb.completed, 0);
  }
}

// Asking for availability has a side effect: on an enabled placement with no ad held it also
// requests one. Selection answers false at first, since its only queued no-fill met the load from
// start, and true a second later.
TEST(Rewarded, AvailabilityFollowsThePlacementsSdkAndAsksForALoad) {
  AdsRun r;
  r.ads().policy.format(AdFormat::Rewarded).no_fill.then(platform::AdNetworkPolicy::no_fill_error());
  Document doc = both_sdks();
  doc.set("Shop", "RV", slot(false, 1));
  r.start(doc);
  EXPECT_TRUE(r.facade->isRewardedVideoAvailable(Placeholders::Menu));
  EXPECT_FALSE(r.facade->isRewardedVideoAvailable(Placeholders::Shop));
  EXPECT_EQ(r.logged("RV are Disabled from Json for Placeholder: Shop"), 1u);
  const std::size_t loads = r.loads_of("ads", r.facade->AdNetworkRVideoID);
  EXPECT_FALSE(r.facade->isRewardedVideoAvailable(Placeholders::Selection));
  EXPECT_EQ(r.logged("AdNetwork RewardedAd is Null"), 1u);
  EXPECT_EQ(r.loads_of("ads", r.facade->AdNetworkRVideoID), loads + 1);
  r.run_seconds(1);
  EXPECT_TRUE(r.facade->isRewardedVideoAvailable(Placeholders::Selection));
}

// The delay is two to the power of the attempt: 2 seconds after the first failure, 4 after the
// second. The extra 0.6 seconds in each wait leave room for the load to answer. The third load has
// no queued failure and fills.
TEST(Rewarded, MediationLoadFailuresRetryWithTheGrowingDelay) {
  AdsRun r;
  r.mediation().policy.format(MediationFormat::Rewarded).no_fill.then(platform::MediationPolicy::no_fill_error())
      .then(platform::MediationPolicy::no_fill_error());
  r.start(both_sdks());
  EXPECT_EQ(r.rv().retryAttempt, 1);
  EXPECT_EQ(r.rv().retryDelay, 2.0);
  r.run_seconds(2.6);
  EXPECT_EQ(r.rv().retryAttempt, 2);
  EXPECT_EQ(r.rv().retryDelay, 4.0);
  r.run_seconds(4.6);
  EXPECT_TRUE(r.mediation().is_rewarded_ready(r.rewarded_unit()));
}

// ---- Rewarded interstitials ---------------------------------------------------------------------

TEST(RewardedInterstitial, OnAnyNetworkButTwoItIsTheRewardedVideoAtTheSamePlacement) {
  for (int network : {0, 1, 3}) {
    SCOPED_TRACE(network);
    Document doc = both_sdks();
    doc.set("RVInters", "RVInter", slot(true, network));
    AdsRun r;
    r.start(doc);
    r.facade->enabelRVInterAds();  // even with its manager on, the rewarded video serves
    Callbacks cb;
    r.facade->showRVInter(Placeholders::Menu, cb.on_completed(r.world), cb.on_failed(r.world));
    r.run_seconds(3);
    EXPECT_EQ(cb.completed, 1);
    EXPECT_EQ(r.mediation_shows(r.rewarded_unit()), 1u);
    EXPECT_EQ(r.facade->getPlaceholder_RVInter(), Placeholders::Menu);
    EXPECT_EQ(r.facade->getPlaceholder_RV(), Placeholders::Menu);
    EXPECT_EQ(r.ad_network_loads(AdFormat::RewardedInterstitial), 0u);
  }
}

// A close or a reward that comes after the show was judged changes nothing.
TEST(RewardedInterstitial, ALateCloseOrRewardLeavesTheJudgedShowAlone) {
  // The expected numbers show which event judged the show: a reward before the close gives one
  // completion, a close without a reward gives one failure. A reward that arrives after the
  // judgement is logged and dropped.
  struct Case {
    const char* name;
    bool close_early;  // a close is raised while the ad is still on screen
    int completed, failed;
    std::size_t ignored_rewards;
  };
  const Case cases[] = {
      {"the close raised again after the judgement", false, 1, 0, 0},
      {"an early close, then the SDK's reward and close", true, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsRun r;
    r.start(both_sdks());
    r.facade->enabelRVInterAds();
    revora::AdNetworkRVInter* manager = revora::AdNetworkRVInter::Instance();
    manager->loadAdNetworkRVInter();
    r.run_seconds(1);
    ASSERT_TRUE(r.facade->isRewardedInterestitialAvailble());
    // This shared pointer keeps the ad alive so that its close can still be raised after the
    // manager has let go of it.
    std::shared_ptr<platform::RewardedInterstitialAd> ad = manager->rewardedInterstitialAd;
    Callbacks cb;
    r.facade->showRVInter(Placeholders::Menu, cb.on_completed(r.world), cb.on_failed(r.world));
    if (c.close_early) {
      // One frame puts the ad on screen, and the close raised next comes before any reward, so the
      // show is judged as failed. The SDK's own reward then arrives late and is counted as
      // ignored.
      r.world.step();
      ad->on_closed.raise();
    } else {
      // Waits at most five simulated seconds for the SDK's real close; the extra frame after it
      // lets the manager judge the show before the close is raised again.
      ASSERT_TRUE(r.world.run_until([&] { return r.journal().has("ads", "closed"); }, 5));
      r.world.step();  // judged
      ad->on_closed.raise();
    }
    r.run_seconds(3);
    EXPECT_EQ(cb.completed, c.completed);
    EXPECT_EQ(cb.failed, c.failed);
    EXPECT_EQ(r.logged("Rewarded interstitial reward received without a show of its own; ignored."),
              c.ignored_rewards);
  }
}

// The standing no-fill fails the loads one after another, so the delay doubles from 2 up to 64 and
// then stays there, which the repeated 64 checks.
TEST(RewardedInterstitial, ReloadsWaitTwoToSixtyFourScaledSeconds) {
  AdsRun r;
  r.ads().policy.format(AdFormat::RewardedInterstitial).no_fill.standing = platform::AdNetworkPolicy::no_fill_error();
  r.start(both_sdks());
  r.facade->enabelRVInterAds();
  r.world.time().set_time_scale(2.0f);  // scaled seconds: twice as fast as the frames
  for (double delay : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
    SCOPED_TRACE(delay);
    const std::size_t loads = r.ad_network_loads(AdFormat::RewardedInterstitial);
    r.facade->showRVInter(Placeholders::Menu, nullptr, nullptr);  // nothing held: a reload is scheduled
    // At time scale 2 a delay of 2 scaled seconds passes in 1 second of run time. No load may go
    // out by 0.9 seconds, and exactly one must by 1.1.
    r.run_seconds(delay / 2 - 0.1);
    EXPECT_EQ(r.ad_network_loads(AdFormat::RewardedInterstitial), loads);
    r.run_seconds(0.2);
    EXPECT_EQ(r.ad_network_loads(AdFormat::RewardedInterstitial), loads + 1);
    r.run_seconds(1);  // the load's answer
  }
}

// The device is online, yet the toast is the no-connection one, because this ad kind uses it for a
// missing ad too. The failure waits for the next frame, so the caller has returned before its
// callback runs.
TEST(RewardedInterstitial, WithNothingLoadedTheToastShowsAndTheFailureComesNextFrame) {
  AdsRun r;
  r.start(both_sdks());
  r.facade->enabelRVInterAds();
  ASSERT_NE(revora::AdNetworkRVInter::Instance(), nullptr);
  EXPECT_FALSE(r.facade->isRewardedInterestitialAvailble());
  Callbacks cb;
  const std::uint64_t frame = r.world.time().frame();
  r.facade->showRVInter(Placeholders::Menu, cb.on_completed(r.world), cb.on_failed(r.world));
  EXPECT_EQ(toasts(r), std::vector<std::string>{kNoConnectionToast});
  EXPECT_EQ(cb.failed, 0) << "not inside the call";
  r.world.step();
  EXPECT_EQ(cb.failed, 1);
  EXPECT_EQ(cb.failed_frame, frame + 1);
  // A reload is scheduled after the growing delay.
  r.run_seconds(1.9);
  EXPECT_EQ(r.ad_network_loads(AdFormat::RewardedInterstitial), 0u);
  r.run_seconds(0.2);
  EXPECT_EQ(r.ad_network_loads(AdFormat::RewardedInterstitial), 1u);
  EXPECT_EQ(cb.completed, 0);
}

// Unlike the rewarded video, an early close here does run the failure callback. The paid line is
// expected in both cases, since revenue does not depend on the reward.
TEST(RewardedInterstitial, AWatchedAdCompletesOnceAndAnUnwatchedOneFails) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    AdsRun r;
    if (!watched) r.ads().policy.format(AdFormat::RewardedInterstitial).close_before_reward.then(true);
    r.start(both_sdks());
    r.facade->enabelRVInterAds();
    revora::AdNetworkRVInter::Instance()->loadAdNetworkRVInter();
    r.run_seconds(1);
    ASSERT_TRUE(r.facade->isRewardedInterestitialAvailble());
    EXPECT_TRUE(r.world.log().contains("Revora: Rewarded interstitial ad loaded with response : {\"Response ID\""));
    Callbacks cb;
    r.facade->showRVInter(Placeholders::Menu, cb.on_completed(r.world), cb.on_failed(r.world));
    r.run_seconds(3);
    EXPECT_EQ(cb.completed, watched ? 1 : 0);
    EXPECT_EQ(cb.failed, watched ? 0 : 1);
    EXPECT_TRUE(toasts(r).empty());
    EXPECT_EQ(r.logged("Rewarded interstitial ad paid 14000 USD."), 1u);
  }
}

// Without the enable call there is no manager instance, and the availability question must answer
// false instead of failing on the null pointer.
TEST(RewardedInterstitial, UnconfiguredItIsUnavailable) {
  AdsRun r;
  r.start(both_sdks());
  EXPECT_EQ(revora::AdNetworkRVInter::Instance(), nullptr);
  EXPECT_FALSE(r.facade->isRewardedInterestitialAvailble());
}

// ---- A missing manager is the front door's caught failure ----------------------------------------

TEST(RewardedFrontDoors, AMissingManagerIsLoggedAsTheCaughtFailureWithNoToastAndNoCallback) {
  // The number of lines also picks the call: two lines mean the rewarded video with its manager
  // destroyed, one line the rewarded interstitial that was not enabled. A new case has to fit that
  // rule.
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"rewarded video",
       {"RV MANAGER IS NULL.", "Exception While Showing RVs RVManager is not in the package tree"}},
      {"rewarded interstitial on network 2",
       {"Exception While Showing RV Inter AdNetworkRVInter is not configured: RVInterObj is off"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsRun r;
    r.start(both_sdks());
    Callbacks cb;
    if (c.lines.size() == 2) {
      r.world.destroy_immediate(r.rv());
      r.facade->showRewardedVideoAds(Placeholders::Menu, cb.on_completed(r.world), cb.on_failed(r.world));
    } else {
      r.facade->showRVInter(Placeholders::Menu, cb.on_completed(r.world), cb.on_failed(r.world));
    }
    r.run_seconds(3);
    for (const std::string& line : c.lines) EXPECT_EQ(r.logged(line), 1u) << line;
    EXPECT_TRUE(toasts(r).empty());
    EXPECT_EQ(cb.completed + cb.failed, 0);
  }
}

// The no-fill makes the failure callback run inside the show call, where the facade's own catch
// surrounds it. The exception text ends up in the log and the exception does not reach the caller.
TEST(RewardedFrontDoors, AnExceptionFromTheGamesCallbackIsCaughtAndLogged) {
  AdsRun r;
  r.mediation().policy.format(MediationFormat::Rewarded).no_fill.then(platform::MediationPolicy::no_fill_error());
  r.start(both_sdks());
  r.facade->showRewardedVideoAds(Placeholders::Menu, [] {}, [] { throw std::runtime_error("game bug"); });
  EXPECT_EQ(r.logged("Exception While Showing RVs game bug"), 1u);
}

// The flag is cleared after a normal start, so the missing init is the only thing wrong. Both
// calls then ask the application to quit and run neither callback.
TEST(RewardedFrontDoors, BeforeTheInitCallBothQuit) {
  for (bool rv_inter : {false, true}) {
    AdsRun r;
    r.start(both_sdks());
    r.facade->setAdsSDKInitialized(false);
    Callbacks cb;
    if (rv_inter)
      r.facade->showRVInter(Placeholders::Menu, cb.on_completed(r.world), cb.on_failed(r.world));
    else
      r.facade->showRewardedVideoAds(Placeholders::Menu, cb.on_completed(r.world), cb.on_failed(r.world));
    EXPECT_TRUE(r.world.device().quit_requested());
    EXPECT_EQ(r.logged("!!!!SDK is not Initialized. Make sure you have called init funtion.!!!"), 1u);
    EXPECT_EQ(cb.completed + cb.failed, 0);
  }
}

}  // namespace

namespace {

// The ad expires after 5 seconds, so after 6 it is still held but cannot be shown. The show fails,
// and the reload due 2 seconds later must replace the stale ad; skipping it because an ad is held
// would leave the placement empty. Two loads result: the manual one and the scheduled one.
TEST(RewardedInterstitial, AStaleHeldAdDoesNotBlockTheReload) {
  AdsRun r;
  r.ads().policy.format(AdFormat::RewardedInterstitial).expires_after = 5;
  r.start(both_sdks());
  r.facade->enabelRVInterAds();
  revora::AdNetworkRVInter::Instance()->loadAdNetworkRVInter();
  r.run_seconds(6);
  ASSERT_FALSE(r.facade->isRewardedInterestitialAvailble()) << "gone stale";
  Callbacks cb;
  r.facade->showRVInter(Placeholders::Menu, cb.on_completed(r.world), cb.on_failed(r.world));
  r.run_seconds(3);
  EXPECT_EQ(cb.failed, 1);
  EXPECT_EQ(r.ad_network_loads(AdFormat::RewardedInterstitial), 2u) << "the scheduled reload went out";
  EXPECT_TRUE(r.facade->isRewardedInterestitialAvailble());
}

}  // namespace
