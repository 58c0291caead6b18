// Orders of SDK events that real SDKs produce now and then: rewards after the close, twice or
// never, the user closing at once, events repeated, events for units nobody loaded. Whatever the
// order: one reward at most for one show, no callback for a show closed unwatched, no crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/revora/AdsRunFixture.h"

using namespace ads_test;
using platform::AdFormat;
using platform::MediationFormat;
using platform::RewardTiming;

namespace {

// The three rewarded paths of the package.
enum class Path { MediationVideo, AdNetworkVideo, RewardedInterstitial };
// Loops over this array build a fresh AdsRun per path, so a callback or reward flag left by one
// path cannot reach the next.
const Path kPaths[] = {Path::MediationVideo, Path::AdNetworkVideo, Path::RewardedInterstitial};
const char* name(Path p) {
  switch (p) {
    case Path::MediationVideo: return "mediation rewarded video";
    case Path::AdNetworkVideo: return "ad-network rewarded video";
    case Path::RewardedInterstitial: return "rewarded interstitial";
  }
  return "?";
}

// Call it for the two ad-network paths only: whatever is not AdNetworkVideo gets the
// rewarded-interstitial knobs. set_timing handles the mediation path before it comes here.
platform::AdKnobs<platform::AdValue, platform::Reward>& ad_network_knobs(AdsRun& r, Path p) {
  return r.ads().policy.format(p == Path::AdNetworkVideo ? AdFormat::Rewarded : AdFormat::RewardedInterstitial);
}

// The callbacks made in show() hold a reference to this, so it must outlive the run in which the
// ad may still close.
struct Counts {
  int completed = 0, failed = 0;
};

// A run with the path's ad loaded and ready.
void start_for(AdsRun& r, Path p) {
  r.start(both_sdks());
  // AdsRun::start requests interstitials and rewarded videos but no rewarded interstitial, so this
  // path has to enable and load its own ad and give the load a second to arrive. A failed ASSERT
  // leaves only this helper; the calling test goes on.
  if (p == Path::RewardedInterstitial) {
    r.facade->enabelRVInterAds();
    revora::AdNetworkRVInter::Instance()->loadAdNetworkRVInter();
    r.run_seconds(1);
    ASSERT_TRUE(r.facade->isRewardedInterestitialAvailble());
  }
}

// For the two videos the placement chooses the SDK: both_sdks gives Menu's RV slot network 1, the
// mediation SDK, and Selection's network 2, the ad network. Swapping the placements would test the
// wrong path under the right name.
void show(AdsRun& r, Path p, Counts& c) {
  auto completed = [&c] { ++c.completed; };
  auto failed = [&c] { ++c.failed; };
  switch (p) {
    case Path::MediationVideo: r.facade->showRewardedVideoAds(Placeholders::Menu, completed, failed); break;
    case Path::AdNetworkVideo: r.facade->showRewardedVideoAds(Placeholders::Selection, completed, failed); break;
    case Path::RewardedInterstitial: r.facade->showRVInter(Placeholders::Menu, completed, failed); break;
  }
}

// The tests call this before start_for, so the timing is in place before the ad is loaded or
// shown.
void set_timing(AdsRun& r, Path p, RewardTiming timing) {
  if (p == Path::MediationVideo)
    r.mediation().policy.format(MediationFormat::Rewarded).reward_timing.then(timing);
  else
    ad_network_knobs(r, p).reward_timing.then(timing);
}

TEST(AdversarialOrders, ARewardAfterTheCloseOrTwiceStillPaysOnceAndNoRewardPaysNothing) {
  struct Case {
    RewardTiming timing;
    const char* name;
    int completed;
  };
  // The number is how often the completion callback must run. Twice still expects 1, which shows
  // that a repeated reward is swallowed, and Never expects 0, which shows that the close alone
  // does not pay.
  const std::vector<Case> cases = {{RewardTiming::BeforeClose, "before the close", 1},
                                   {RewardTiming::AfterClose, "after the close", 1},
                                   {RewardTiming::Twice, "twice", 1},
                                   {RewardTiming::Never, "never", 0}};
  for (Path p : kPaths)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name(p)) + ", reward " + c.name);
      AdsRun r;
      set_timing(r, p, c.timing);
      start_for(r, p);
      Counts counts;
      show(r, p, counts);
      // 40 seconds are 2400 frames, long past the close, so a late or second reward would have
      // been counted by now.
      r.run_seconds(40);
      EXPECT_EQ(counts.completed, c.completed);
      // Only the rewarded interstitial reports an unwatched close, through its failure callback.
      EXPECT_EQ(counts.failed, p == Path::RewardedInterstitial && c.completed == 0 ? 1 : 0);
    }
}

TEST(AdversarialOrders, ClosedByTheUserBeforeTheRewardPaysNothingAndTheNextShowPaysOnlyItself) {
  for (Path p : kPaths) {
    SCOPED_TRACE(name(p));
    AdsRun r;
    start_for(r, p);
    Counts first;
    show(r, p, first);
    // 0.1 seconds are six frames: enough for the ad to open, too few for it to earn its reward.
    r.run_seconds(0.1);  // on screen
    // The rewarded interstitial is an ad-network ad too, so only the mediation video is closed
    // through the other SDK.
    const bool closed = p == Path::MediationVideo ? r.mediation().close_showing_ad() : r.ads().close_showing_ad();
    ASSERT_TRUE(closed);
    r.run_seconds(40);  // the reload of each path, growing delay included
    EXPECT_EQ(first.completed, 0);
    EXPECT_EQ(first.failed, p == Path::RewardedInterstitial ? 1 : 0);

    // A separate counter for the second show tells the two callbacks apart: if the package still
    // held the first one, first.completed would rise instead of, or along with, this one.
    Counts second;
    show(r, p, second);
    r.run_seconds(3);
    EXPECT_EQ(second.completed, 1);
    EXPECT_EQ(first.completed, 0) << "the first show's callback was replaced";
  }
}

TEST(AdversarialOrders, AStaleRewardFlagNeverPaysForAnAdClosedUnwatched) {
  // A show without a completion callback leaves its reward unpaid; the next show, closed early,
  // must not be paid with it.
  for (Path p : {Path::MediationVideo, Path::AdNetworkVideo}) {
    SCOPED_TRACE(name(p));
    AdsRun r;
    start_for(r, p);
    const Placeholders placement = p == Path::MediationVideo ? Placeholders::Menu : Placeholders::Selection;
    // The ad plays to its end here and earns a reward, but there is no callback to hand it to.
    r.facade->showRewardedVideoAds(placement, nullptr);
    r.run_seconds(3);
    // Scripted only after the first show is over, so the early close falls on the second show and
    // not on the one that must earn the unpaid reward.
    if (p == Path::MediationVideo)
      r.mediation().policy.format(MediationFormat::Rewarded).close_before_reward.then(true);
    else
      r.ads().policy.format(AdFormat::Rewarded).close_before_reward.then(true);
    int completed = 0;
    r.facade->showRewardedVideoAds(placement, [&] { ++completed; });
    r.run_seconds(3);
    EXPECT_EQ(completed, 0);
  }
}

TEST(AdversarialOrders, ALateRewardOnALaterFramePaysOnceAndASecondOneIsIgnored) {
  AdsRun r;
  r.start(both_sdks());
  int completed = 0;
  r.facade->showRewardedVideoAds(Placeholders::Menu, [&] { ++completed; });
  r.run_seconds(0.1);
  ASSERT_TRUE(r.mediation().close_showing_ad());
  r.run_seconds(2);
  // Without this check a reward already paid at the close would make the count of 1 below look
  // right for the wrong reason.
  ASSERT_EQ(completed, 0);
  const platform::AdInfo info{"SimExchange", r.rewarded_unit(), "REWARDED", 0, "Menu", ""};
  // Raised by hand about two seconds after the close. No frame runs before the next check, so the
  // handler has to pay within the raise itself and not wait for an update.
  r.mediation().rewarded_events.received_reward.raise(r.rewarded_unit(), platform::MediationReward{}, info);
  EXPECT_EQ(completed, 1) << "the reward of the show that just closed";
  // The show has been paid, so neither this second reward nor the repeated hidden event after it
  // may find a callback left to run.
  r.mediation().rewarded_events.received_reward.raise(r.rewarded_unit(), platform::MediationReward{}, info);
  r.mediation().rewarded_events.hidden.raise(r.rewarded_unit(), info);
  r.run_seconds(1);
  EXPECT_EQ(completed, 1);
}

TEST(AdversarialOrders, HiddenTwiceRunsEachCallbackOnce) {
  AdsRun r;
  r.start(both_sdks());
  int rewarded = 0, closed = 0;
  r.facade->showRewardedVideoAds(Placeholders::Menu, [&] { ++rewarded; });
  r.run_seconds(3);
  ASSERT_EQ(rewarded, 1);
  const platform::AdInfo rv{"SimExchange", r.rewarded_unit(), "REWARDED", 0, "Menu", ""};
  // The show already closed by itself during the three seconds above; this is the second hidden
  // event for the same ad.
  r.mediation().rewarded_events.hidden.raise(r.rewarded_unit(), rv);
  EXPECT_EQ(rewarded, 1);

  // Moves the last ad time 100 seconds back, so that the interval between full-screen ads does not
  // hold the interstitial back.
  r.last_ad_seconds_ago(100);
  ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::Menu, [&] { ++closed; }));
  r.run_seconds(3);
  ASSERT_EQ(closed, 1) << "the stored callback ran at the close";
  const platform::AdInfo in{"SimExchange", r.first(), "INTER", 0, "Menu", ""};
  r.mediation().interstitial_events.hidden.raise(r.first(), in);
  r.run_seconds(1);
  EXPECT_EQ(closed, 1);
}

TEST(AdversarialOrders, EventsForUnitsNobodyLoadedChangeNothing) {
  AdsRun r;
  r.start(both_sdks());
  // A 30-second interval with the last ad 0 seconds ago makes the next show refuse. Its callback
  // stays stored, which is the state a stray hidden event could wrongly set off.
  r.facade->setadTimerInter(30);
  r.last_ad_seconds_ago(0);
  int inter_closed = 0;
  EXPECT_FALSE(r.facade->ShowInterestitial(Placeholders::Menu, [&] { ++inter_closed; }));  // stored, gated

  platform::MediationSdk& m = r.mediation();
  // The revenue is not zero on purpose of the check below: if a handler accepted this unit, an
  // ad_impression event would appear.
  const platform::AdInfo stranger{"Elsewhere", "stranger-unit", "INTER", 0.5, "", "exact"};
  const platform::ErrorInfo error{platform::ErrorInfo::kNoFill, "No Fill"};
  // Each of the four formats gets all eight events, even those it has no use for, such as a reward
  // on a banner.
  for (platform::MediationAdEvents* events :
       {&m.interstitial_events, &m.rewarded_events, &m.banner_events, &m.mrec_events}) {
    events->loaded.raise("stranger-unit", stranger);
    events->load_failed.raise("stranger-unit", error);
    events->displayed.raise("stranger-unit", stranger);
    events->revenue_paid.raise("stranger-unit", stranger);
    events->clicked.raise("stranger-unit", stranger);
    events->received_reward.raise("stranger-unit", platform::MediationReward{}, stranger);
    events->hidden.raise("stranger-unit", stranger);
    events->display_failed.raise("stranger-unit", error, stranger);
  }
  // Our rewarded unit, with no show of its own.
  const platform::AdInfo ours{"SimExchange", r.rewarded_unit(), "REWARDED", 0, "", ""};
  // The unit name is a known one, so comparing names cannot turn this reward away; the handlers
  // must also know that no show is waiting for it.
  m.rewarded_events.received_reward.raise(r.rewarded_unit(), platform::MediationReward{}, ours);
  m.rewarded_events.hidden.raise(r.rewarded_unit(), ours);
  r.run_seconds(3);

  EXPECT_EQ(inter_closed, 0);
  EXPECT_FALSE(r.facade->getbannerBeingShown());
  EXPECT_FALSE(r.facade->getBigbannerBeingShown());
  EXPECT_FALSE(r.facade->getisBannerClicked());
  EXPECT_FALSE(r.facade->isOpenAdsPaused());
  EXPECT_TRUE(r.analytics_service().events_named("ad_impression").empty());
  // A load failure of an unknown unit must not count as a failed attempt of ours, or the delay
  // before our next load would grow.
  EXPECT_EQ(r.inter().retryAttempt, 0);
  EXPECT_EQ(r.rv().retryAttempt, 0);

  // The stray reward does not pay the next show, which the user closes early.
  r.mediation().policy.format(MediationFormat::Rewarded).close_before_reward.then(true);
  int completed = 0;
  r.facade->showRewardedVideoAds(Placeholders::Menu, [&] { ++completed; });
  r.run_seconds(3);
  EXPECT_EQ(completed, 0);
}

TEST(AdversarialOrders, AMediationRewardDuringAnAdNetworkShowDoesNotPayIt) {
  AdsRun r;
  // The ad-network ad will close without its reward, so the mediation reward raised below is the
  // only one in the run and any payment must have come from it.
  r.ads().policy.format(AdFormat::Rewarded).close_before_reward.then(true);
  r.start(both_sdks());
  int completed = 0;
  r.facade->showRewardedVideoAds(Placeholders::Selection, [&] { ++completed; });
  r.run_seconds(0.1);
  const platform::AdInfo ours{"SimExchange", r.rewarded_unit(), "REWARDED", 0, "", ""};
  r.mediation().rewarded_events.received_reward.raise(r.rewarded_unit(), platform::MediationReward{}, ours);
  r.run_seconds(3);
  EXPECT_EQ(completed, 0);
}

TEST(AdversarialOrders, TheWorldMayEndWhileAnAdIsOnScreen) {
  for (Path p : kPaths) {
    SCOPED_TRACE(name(p));
    // Declared outside the inner block because the stored callbacks refer to it: it must still
    // exist while the run is torn down, and it is read afterwards.
    Counts counts;
    {
      AdsRun r;
      // With the reward due after the close, the world ends while both the close and the reward
      // are still to come. Tearing it down must run neither callback.
      set_timing(r, p, RewardTiming::AfterClose);
      start_for(r, p);
      show(r, p, counts);
      r.run_seconds(0.3);
    }
    EXPECT_EQ(counts.completed + counts.failed, 0);
  }
}

}  // namespace

namespace {

TEST(AdversarialOrders, AvailabilityTestsWhileAnAdNetworkAdIsOnScreenLeaveItPlaying) {
  for (bool rewarded : {false, true}) {
    SCOPED_TRACE(rewarded ? "rewarded video" : "interstitial");
    AdsRun r;
    r.start(both_sdks());
    int done = 0;
    if (rewarded)
      r.facade->showRewardedVideoAds(Placeholders::Selection, [&] { ++done; });
    else
      ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::Selection, [&] { ++done; }));
    r.run_seconds(0.2);
    // The game polls availability while the ad plays; the ad on screen cannot show again.
    for (int i = 0; i < 3; ++i) {
      // False is the right answer here, but asking must have no side effect: a query that dropped
      // or reloaded the playing ad would lose its close, and done would stay 0.
      EXPECT_FALSE(rewarded ? r.facade->isRewardedVideoAvailable(Placeholders::Selection)
                            : r.facade->isInterestitialAvailable(Placeholders::Selection));
      r.run_seconds(0.1);
    }
    r.run_seconds(3);
    EXPECT_EQ(done, 1) << "the ad closed and its callback ran";
    // Open ads must not stay paused once the ad is long gone, so the flag is read only after 16
    // more seconds.
    r.run_seconds(16);
    EXPECT_FALSE(r.facade->isOpenAdsPaused());
  }
}

}  // namespace
