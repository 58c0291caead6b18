/*
 * Drives the facade's full-screen ad calls in a simulated world and judges them by return values,
 * log lines, load counts and the SDKs' journals. A case builds an AdsRun, starts it with a
 * placement document, then moves simulated time on, because displays, closes and reloads happen as
 * time passes. In the shared document Menu goes to the mediation SDK and Selection to the ad
 * network, so the placement picks the SDK under test. A policy meant for the first load has to be
 * set before start. The AdBreak cases further down use the same fixture for the timer that calls
 * back into the game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/revora/AdsRunFixture.h"

using namespace ads_test;
using platform::MediationFormat;
using ::testing::ElementsAre;

namespace {

// The comparison is strict: 30 s elapsed against an interval of 30 is refused and 30.1 s passes.
// An interval of 0 therefore does not switch the gate off, since a call at 0 s elapsed is still
// refused.
TEST(Interstitials, TheTimeGateNeedsMoreThanTheIntervalSinceTheLastFullScreenAd) {
  AdsRun r;
  r.start(both_sdks());
  struct Case {
    int interval;
    double elapsed;
    bool shows;
    const char* line;
  };
  // The expected lines also fix the number format: 30.0 is printed as 30, and the result as True
  // or False with a capital.
  const std::vector<Case> cases = {
      {30, 30.0, false, "LastAdShow Time: 30/30 So Returning: False"},
      {30, 30.1, true, "LastAdShow Time: 30.1/30 So Returning: True"},
      {0, 0.0, false, "LastAdShow Time: 0/0 So Returning: False"},
      {0, 0.5, true, "LastAdShow Time: 0.5/0 So Returning: True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    r.facade->setadTimerInter(c.interval);
    // Set again in each pass, because an ad shown by the previous case has closed since and
    // restarted the interval.
    r.last_ad_seconds_ago(c.elapsed);
    // One run serves all four cases, so shows and refusals pile up and are compared with their
    // counts from before the call. The gate's own line differs from case to case and can be
    // expected exactly once.
    const std::size_t shows = r.mediation_shows(r.first());
    const std::size_t refusals = r.logged("Cannot Show Ads because of time.");
    EXPECT_EQ(r.facade->ShowInterestitial(Placeholders::Menu), c.shows);
    EXPECT_EQ(r.logged(c.line), 1u);
    EXPECT_EQ(r.mediation_shows(r.first()), shows + (c.shows ? 1 : 0));
    EXPECT_EQ(r.logged("Cannot Show Ads because of time."), refusals + (c.shows ? 0 : 1));
    r.run_seconds(3);  // a shown ad closes and its unit loads again
  }
}

// Menu covers the mediation SDK's close handler and Selection the ad network's; both have to write
// the same last-ad time.
TEST(Interstitials, ClosesOfEitherSdkRestartTheInterval) {
  AdsRun r;
  r.start(both_sdks());
  r.facade->setadTimerInter(30);
  for (Placeholders placement : {Placeholders::Menu, Placeholders::Selection}) {
    SCOPED_TRACE(revora::to_string(placement));
    // 60 s against an interval of 30 opens the gate. The second pass needs this as much as the
    // first, since the Menu ad closed a moment earlier.
    r.last_ad_seconds_ago(60);
    ASSERT_TRUE(r.facade->ShowInterestitial(placement));
    // Three seconds are enough for the ad to open and close, and far too few for the 30 s interval
    // to run out again.
    r.run_seconds(3);
    EXPECT_FALSE(r.facade->canShowInterBecauseOfTimeCheck()) << "closed a moment ago";
    EXPECT_FALSE(r.facade->getAdShowingAtTheMoment());
  }
}

// Network 3 sends the placement straight to the second mediation unit. That path skips the time
// gate, and it pauses open ads when the unit was ready but not when it was missing.
TEST(Interstitials, ANetworkThreePlacementShowsTheSecondUnitWithoutTheGate) {
  Document doc = both_sdks();
  doc.set("GamePlay", "Inter", slot(true, 3));
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "ready" : "not loaded");
    AdsRun r;
    // The error has to be in place before start, which loads the units. A standing error fails the
    // retries as well, so the unit cannot fill behind the test's back.
    if (!ready)
      r.mediation().policy.unit(MediationFormat::Interstitial, "PLACEHOLDER-mediation-double-interstitial").no_fill.standing =
          platform::MediationPolicy::no_fill_error();
    r.start(doc);
    r.facade->setadTimerInter(300);
    r.last_ad_seconds_ago(0);  // the gate would refuse
    EXPECT_EQ(r.facade->ShowInterestitial(Placeholders::GamePlay), ready);
    EXPECT_EQ(r.logged("Showing D Ad or Showing MID 3"), ready ? 1u : 0u);
    EXPECT_EQ(r.logged("Double Ad is Not Loaded."), ready ? 0u : 1u);
    EXPECT_EQ(r.mediation_shows(r.second()), ready ? 1u : 0u);
    // The first unit is no fallback: it stays unshown even when the second one has nothing loaded.
    EXPECT_EQ(r.mediation_shows(r.first()), 0u);
    EXPECT_FALSE(r.world.log().contains("LastAdShow Time:")) << "the gate is not asked";
    EXPECT_EQ(r.facade->isOpenAdsPaused(), ready);
  }
}

// The DoubleAds setting chains two shows: the close of the first unit runs the game's callback and
// then asks for the second unit.
TEST(Interstitials, ADoubleAdPlacementShowsTheSecondUnitRightAfterTheFirstCloses) {
  Document doc = both_sdks();
  doc.set("LevelComplete", "Inter", slot(true, 1, {{"DoubleAds", true}}));
  AdsRun r;
  r.start(doc);
  std::vector<std::string> order;
  // Added after start, so these listeners come behind the facade's own; the order checked below
  // depends on that.
  r.mediation().interstitial_events.displayed.add([&](const std::string& unit, const platform::AdInfo&) {
    order.push_back(unit == r.first() ? "first displayed" : "second displayed");
  });
  r.mediation().interstitial_events.hidden.add([&](const std::string& unit, const platform::AdInfo&) {
    order.push_back(unit == r.first() ? "first hidden" : "second hidden");
  });
  // The callback is noted before "first hidden" because the facade's close handler calls it ahead
  // of the test's listener. The second show is requested in that same handler, but its displayed
  // event arrives later, so it lands after "first hidden".
  ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::LevelComplete, [&] { order.push_back("game callback"); }));
  r.run_seconds(5);
  // The facade's handlers run before the test's: the game's callback, then the second show.
  EXPECT_THAT(order, ElementsAre("first displayed", "game callback", "first hidden", "second displayed",
                                 "second hidden"));
  EXPECT_EQ(r.logged("Showing Double Ads. For LevelComplete"), 1u);
  EXPECT_EQ(r.logged("Showing D Ad or Showing MID 3"), 1u);
  // The flag is down again once the pair has run, so the setting of this placement does not carry
  // over to the next show.
  EXPECT_FALSE(r.inter().showDoubleAd);
  r.run_seconds(1);
  EXPECT_TRUE(r.mediation().is_interstitial_ready(r.first())) << "both units load again";
  EXPECT_TRUE(r.mediation().is_interstitial_ready(r.second()));
}

// The wait doubles with the attempt number, 2, 4, 8, 16, 32, 64, and then stays at 64. Failed
// loads and failed displays share one attempt counter, so a display that fails after a good load
// waits 64 s and does not fall back to 2.
TEST(Interstitials, MediationFailuresRetryAfterDoublingDelaysCappedAtSixtyFourSeconds) {
  Document doc;
  doc.set("Menu", "Inter", slot(true, 1));
  AdsRun r;
  platform::MediationKnobs& knobs = r.mediation().policy.format(MediationFormat::Interstitial);
  knobs.no_fill.standing = platform::MediationPolicy::no_fill_error();
  r.start(doc);
  // Seven load failures, then a load that fills and a display that fails: the count goes on.
  r.run_seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  // With the standing error gone the next retry fills. Running 64 s is enough to reach it, because
  // no wait is longer than the cap.
  knobs.no_fill.standing = std::nullopt;
  r.run_seconds(64);
  ASSERT_TRUE(r.mediation().is_interstitial_ready(r.first()));
  // The display error is queued for one show, while the load error stands again, so the load that
  // follows the failed display finds nothing either.
  knobs.fail_to_show.then(platform::MediationPolicy::display_error());
  knobs.no_fill.standing = platform::MediationPolicy::no_fill_error();
  ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::Menu));
  r.run_seconds(70);

  // Each gap from a failure (of a load or a display) to the next load of the unit.
  std::vector<long> gaps;
  // A negative time means that no failure is waiting for its load. The very first load has no
  // failure before it and so yields no gap.
  double failed_at = -1;
  for (const platform::JournalEntry* e : r.journal().of_service("mediation")) {
    if (e->field("unit") != r.first()) continue;
    if (e->what == "load_failed" || e->what == "display_failed") failed_at = e->real_time;
    // Load entries with a filled "ignored" field are passed over, so a gap ends at the first load
    // request that the SDK took up. Rounding to whole seconds absorbs frame-sized delays.
    if (e->what == "load" && e->field("ignored").empty() && failed_at >= 0) {
      gaps.push_back(std::lround(e->real_time - failed_at));
      failed_at = -1;
    }
  }
  // This has to stop the test if it fails, since begin() + 8 in the next check would otherwise run
  // past the end of a shorter vector.
  ASSERT_GE(gaps.size(), 8u);
  EXPECT_THAT(std::vector<long>(gaps.begin(), gaps.begin() + 8), ElementsAre(2, 4, 8, 16, 32, 64, 64, 64));
  EXPECT_EQ(r.inter().retryDelay, 64.0);
  EXPECT_GE(r.inter().retryAttempt, 8) << "never reset, not even by a load that filled";
}

TEST(Interstitials, RetriesWaitInScaledTime) {
  Document doc;
  doc.set("Menu", "Inter", slot(true, 1));
  AdsRun r;
  r.world.time().set_time_scale(0.25f);  // the SDK answers in real time, the retry waits in game time
  // One queued error fails the first load alone; the retry after it may fill.
  r.mediation().policy.format(MediationFormat::Interstitial).no_fill.then(platform::MediationPolicy::no_fill_error());
  r.start(doc);
  // The wait is measured from the journal's own time of the failure, because start may run on for
  // a while after it.
  const platform::JournalEntry* failed = r.journal().last("mediation", "load_failed");
  ASSERT_NE(failed, nullptr);
  const double failed_at = failed->real_time;
  // 2 s of game time at a scale of 0.25 take 2 / 0.25 = 8 real seconds, so the checks at 7.5 and
  // 8.5 close in on the retry from both sides. A retry counted in real time would load after 2 s
  // and break the first check.
  ASSERT_TRUE(r.world.run_until([&] { return r.world.time().real_time() >= failed_at + 7.5; }, 20));
  EXPECT_EQ(r.loads_of("mediation", r.first()), 1u) << "two scaled seconds take eight real ones";
  ASSERT_TRUE(r.world.run_until([&] { return r.world.time().real_time() >= failed_at + 8.5; }, 20));
  EXPECT_EQ(r.loads_of("mediation", r.first()), 2u);
}

// A callback is kept even when the gate refuses the call that brought it, and a later call without
// a callback does not clear it. It then runs at the close of that later ad and is dropped, so the
// third show leaves the count at 1.
TEST(Interstitials, ACallbackStoredByAGatedCallRunsAtTheNextClose) {
  AdsRun r;
  r.start(both_sdks());
  r.facade->setadTimerInter(30);
  r.last_ad_seconds_ago(1);
  int closes = 0;
  EXPECT_FALSE(r.facade->ShowInterestitial(Placeholders::Menu, [&] { ++closes; }));
  // Time alone must not run the stored callback; it waits for an ad to close.
  r.run_seconds(3);
  EXPECT_EQ(closes, 0);
  r.last_ad_seconds_ago(31);
  ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::Menu)) << "no callback of its own";
  r.run_seconds(3);
  EXPECT_EQ(closes, 1);
  // Needed again because the close just before restarted the 30 s interval.
  r.last_ad_seconds_ago(31);
  ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::Menu));
  r.run_seconds(3);
  EXPECT_EQ(closes, 1) << "forgotten after it ran";
}

TEST(Interstitials, TheDocumentAndTheSessionNumberRefuseQuietly) {
  Document doc = both_sdks();
  // The placement opens from session 3 on, and the limit is inclusive: session 2 is refused with
  // "3/2" in the log, session 3 shows.
  doc.set("AdBreak", "Inter", slot(true, 1, {{"StartFromSession", 3}}));
  doc.set("LevelFailed", "Inter", slot(false, 1));
  AdsRun r;
  r.start(doc);
  r.facade->setSDKsessionNumber(2);
  EXPECT_FALSE(r.facade->ShowInterestitial(Placeholders::AdBreak));
  EXPECT_EQ(r.logged("Inters Cannot be Shown Due to Session Number. 3/2"), 1u);
  EXPECT_FALSE(r.facade->ShowInterestitial(Placeholders::LevelFailed));
  EXPECT_EQ(r.logged("Inter are Disabled from Json for Placeholder: LevelFailed"), 1u);
  EXPECT_EQ(r.mediation_shows(r.first()), 0u);
  r.facade->setSDKsessionNumber(3);
  EXPECT_TRUE(r.facade->ShowInterestitial(Placeholders::AdBreak));
  // The placement's name has to reach the SDK along with the show, as it is what tells apart
  // placements that share a unit.
  const platform::JournalEntry* show_entry = r.journal().last("mediation", "show");
  ASSERT_NE(show_entry, nullptr);
  EXPECT_EQ(show_entry->field("placement"), "AdBreak");
}

// With the check off, a missing network does not stop the show. With it on, the call is refused,
// the dialog comes up and game time slows to a tenth.
TEST(Interstitials, WithoutANetworkTheCallGoesOnUnlessTheNoConnectionCheckIsOn) {
  for (bool check : {false, true}) {
    SCOPED_TRACE(check ? "check on" : "check off");
    AdsRun r;
    r.start(both_sdks());
    // The network goes away after start, when the unit has already loaded; otherwise there would
    // be nothing to show with the check off.
    r.world.device().reachability = engine::NetworkReachability::NotReachable;
    r.facade->setEnableNoInternetCheck(check);
    EXPECT_EQ(r.facade->ShowInterestitial(Placeholders::Menu), !check);
    EXPECT_EQ(r.mediation_shows(r.first()), check ? 0u : 1u);
    EXPECT_EQ(r.logged("No Internet to Show Inter Ads"), check ? 1u : 0u);
    EXPECT_EQ(r.facade->NoInternetDialog->active_self(), check);
    EXPECT_FLOAT_EQ(r.world.time().time_scale(), check ? 0.1f : 1.0f);
  }
}

TEST(Interstitials, BeforeTheInitCallTheApplicationQuits) {
  AdsRun r;
  r.start(both_sdks());
  // The fixture's start has initialised the facade, so clearing the flag afterwards recreates the
  // state before the init call.
  r.facade->setAdsSDKInitialized(false);
  EXPECT_FALSE(r.facade->ShowInterestitial(Placeholders::Menu));
  EXPECT_EQ(r.logged("!!!!SDK is not Initialized. Make sure you have called init funtion.!!!"), 1u);
  // A show call ahead of initialisation ends the application instead of just failing. The quit is
  // a request recorded by the simulated device, so the test goes on and can check it.
  EXPECT_TRUE(r.world.device().quit_requested());
  EXPECT_EQ(r.mediation_shows(r.first()), 0u);
}

// The close event of the ad network does not call the game directly. It leaves a flag that the
// next frame picks up, hence no call when the event is journalled and one call a step later.
TEST(Interstitials, AnAdNetworkCloseRunsTheCallbackOnTheNextFrameAndLoadsAgain) {
  AdsRun r;
  r.start(both_sdks());
  int closes = 0;
  ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::Selection, [&] { ++closes; }));
  EXPECT_TRUE(r.facade->isOpenAdsPaused());
  // Stops as soon as the close is journalled; running a fixed time instead would skip past the
  // moment before the callback.
  ASSERT_TRUE(r.world.run_until([&] { return r.journal().has("ads", "closed"); }, 5));
  EXPECT_EQ(closes, 0) << "the close only sets the flag";
  r.world.step();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(r.loads_of("ads", r.facade->AdNetworkInterID), 2u) << "a closed ad is replaced at once";
  // 14 s after the close the pause still holds and 2 s later it is gone, which puts the release
  // between 14 and 16 s.
  r.run_seconds(14);
  EXPECT_TRUE(r.facade->isOpenAdsPaused());
  r.run_seconds(2);
  EXPECT_FALSE(r.facade->isOpenAdsPaused()) << "released 15 s after the close";
}

// An ad that failed to show or went stale must not count as loaded. The next request is refused
// but starts a fresh load, and the request after that shows.
TEST(Interstitials, AnAdNetworkInterstitialThatCannotShowNoLongerBlocksTheNextLoad) {
  struct Case {
    const char* name;
    std::function<void(AdsRun&)> spoil;
  };
  const std::vector<Case> cases = {
      {"failed to show",
       [](AdsRun& r) {
         r.ads().policy.format(platform::AdFormat::Interstitial).fail_to_show.then(
             platform::AdNetworkPolicy::show_error());
         // The call still returns true, since the SDK reports the failure by an event a little
         // later.
         EXPECT_TRUE(r.facade->ShowInterestitial(Placeholders::Selection));
         r.run_seconds(0.2);
         EXPECT_EQ(r.logged("AdNetworkInterHandleAdFailedToShowAd event received with error: Internal error."), 1u);
         EXPECT_EQ(r.logged("Call sent to Enable Temporary OpenAds Paused"), 1u) << "the failure releases the pause";
       }},
      {"gone stale",
       [](AdsRun& r) {
         // The lifetime is set after the ad has loaded and still applies to it, so five seconds
         // later the ad can no longer be shown.
         r.ads().policy.format(platform::AdFormat::Interstitial).expires_after = 5;
         r.run_seconds(5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsRun r;
    r.start(both_sdks());
    // A baseline of one load, so that the second one counted below must come from the refused
    // request.
    ASSERT_EQ(r.loads_of("ads", r.facade->AdNetworkInterID), 1u);
    c.spoil(r);
    EXPECT_FALSE(r.facade->ShowInterestitial(Placeholders::Selection));
    EXPECT_EQ(r.logged("AdNetwork Inter Ad Failed to Show."), 1u);
    EXPECT_EQ(r.loads_of("ads", r.facade->AdNetworkInterID), 2u) << "the next request loads again";
    r.run_seconds(1);
    // Puts the last ad a second back so that the time gate is not what decides the final show.
    r.last_ad_seconds_ago(1);
    EXPECT_TRUE(r.facade->ShowInterestitial(Placeholders::Selection));
  }
}

// Open ads are paused as soon as the show is requested, before it is known whether the ad appears.
// An ad that failed to display has no close to lift the pause, so the failure has to start the
// same 15 s release.
TEST(Interstitials, AMediationInterstitialThatFailsToDisplayReleasesTheOpenAdPause) {
  AdsRun r;
  r.mediation().policy.format(MediationFormat::Interstitial).fail_to_show.then(
      platform::MediationPolicy::display_error());
  r.start(both_sdks());
  ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::Menu));
  EXPECT_TRUE(r.facade->isOpenAdsPaused());
  r.run_seconds(1);
  EXPECT_EQ(r.logged("Call sent to Enable Temporary OpenAds Paused"), 1u) << "the failure starts the release";
  r.run_seconds(15);
  EXPECT_FALSE(r.facade->isOpenAdsPaused());
}

// The manager's count of interstitials on screen and the placement of the last one: what
// opened on either SDK counts, what was refused or failed to display does not.
TEST(Interstitials, CountsWhatOpenedOnEitherSdkWithItsPlacement) {
  AdsRun r;
  r.start(both_sdks());
  r.facade->setadTimerInter(30);
  struct Case {
    const char* name;
    Placeholders placement;
    bool spoil_display;  // the mediation SDK fails to display it
    double since_last_ad;
    // Running totals, as the cases share one run and build on each other: 1, 2, 2, 2. The last two
    // rows keep Selection as the last placement because their Menu ads did not open.
    int count;
    Placeholders last;
  };
  const std::vector<Case> cases = {
      {"mediation", Placeholders::Menu, false, 60, 1, Placeholders::Menu},
      {"ad network", Placeholders::Selection, false, 60, 2, Placeholders::Selection},
      {"refused by the time gate", Placeholders::Menu, false, 1, 2, Placeholders::Selection},
      {"failed to display", Placeholders::Menu, true, 60, 2, Placeholders::Selection},
  };
  EXPECT_EQ(r.inter().shownCount(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.spoil_display)
      r.mediation().policy.format(MediationFormat::Interstitial).fail_to_show.then(
          platform::MediationPolicy::display_error());
    // With an interval of 30, 60 s lets the call through and 1 s makes the gate refuse it.
    r.last_ad_seconds_ago(c.since_last_ad);
    // The result is left unchecked, since a show can be accepted and still fail to display; the
    // count is what matters here.
    r.facade->ShowInterestitial(c.placement);
    r.run_seconds(3);
    EXPECT_EQ(r.inter().shownCount(), c.count);
    EXPECT_EQ(r.inter().lastShownPlacement(), c.last);
  }
}

// The question has a side effect: when the ad network has nothing loaded, asking for availability
// also starts a load, which is why the count rises to 2 without a show call.
TEST(Interstitials, AvailabilityAsksTheSdkOfThePlacementAndLoadsWhatIsMissing) {
  AdsRun r;
  // Queued before start so that it hits the load made there; the load after it fills.
  r.ads().policy.format(platform::AdFormat::Interstitial).no_fill.then(platform::AdNetworkPolicy::no_fill_error());
  r.start(both_sdks());
  EXPECT_TRUE(r.facade->isInterestitialAvailable(Placeholders::Menu));
  ASSERT_EQ(r.loads_of("ads", r.facade->AdNetworkInterID), 1u);
  EXPECT_FALSE(r.facade->isInterestitialAvailable(Placeholders::Selection)) << "the first load found nothing";
  EXPECT_EQ(r.loads_of("ads", r.facade->AdNetworkInterID), 2u);
  r.run_seconds(1);
  EXPECT_TRUE(r.facade->isInterestitialAvailable(Placeholders::Selection));
  // Neither Enabled nor the session number count here.
  r.facade->setSDKsessionNumber(-5);
  EXPECT_TRUE(r.facade->isInterestitialAvailable(Placeholders::LevelFailed));
}

// One show with one click reports an ad_impression naming the unit, an AdPaid naming the placement
// and format, and an AdClick.
TEST(Interstitials, PaymentsAndClicksAreReportedWithThePlacement) {
  AdsRun r;
  r.mediation().policy.format(MediationFormat::Interstitial).click.then(true);
  r.start(both_sdks());
  ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::Menu));
  r.run_seconds(3);
  const platform::AnalyticsService& service = r.analytics_service();
  ASSERT_EQ(service.events_named("ad_impression").size(), 1u);
  EXPECT_EQ(service.events_named("ad_impression")[0]->parameter("ad_unit_name")->text(), r.first());
  ASSERT_EQ(service.events_named("AdPaid").size(), 1u);
  EXPECT_EQ(service.events_named("AdPaid")[0]->parameter("Placeholder")->text(), "Menu");
  EXPECT_EQ(service.events_named("AdPaid")[0]->parameter("AdFormat")->text(), "Interestitial");
  ASSERT_EQ(service.events_named("AdClick").size(), 1u);
  // Attribution has not started here, so the revenue record is refused in its own words.
  EXPECT_EQ(r.logged("Either Attribution SDK is not Inited or Attribution Revora Obj is Not Placed in Scene"), 1u);
}

}  // namespace

namespace {

// With a 5 s timer the repeating form calls at 5, 10 and 15 s, so three times within 16 s; the
// single form calls at 5 s and starts no new timer.
TEST(AdBreak, RunsTheGameCallbackOnceOrEveryPeriodUntilStopped) {
  struct Case {
    bool once;
    int calls_after_16s;
    std::size_t restarted_lines;
  };
  for (const Case c : {Case{true, 1, 0}, Case{false, 3, 3}}) {
    SCOPED_TRACE(c.once ? "once" : "repeating");
    AdsRun r;
    r.start(both_sdks());
    r.facade->setEnableAdBreak(true);
    r.facade->setAdBreakTimer(5);
    int calls = 0;
    r.facade->setAdBreakCallBack([&] { ++calls; }, c.once);
    EXPECT_EQ(r.logged("AdBreak Started"), 1u);
    // 4.9 s ends just short of the first break, and the 11.1 s that follow bring the total to 16.
    r.run_seconds(4.9);
    EXPECT_EQ(calls, 0);
    r.run_seconds(11.1);
    EXPECT_EQ(calls, c.calls_after_16s);
    EXPECT_EQ(r.logged("AdBreak Timer Restarted."), c.restarted_lines);
    EXPECT_EQ(r.logged("AdBreak Set to Run Only Once."), static_cast<std::size_t>(c.calls_after_16s));
    // Even after a single break has run its course, a stop reports a stopped coroutine and not the
    // line about a missing one.
    r.facade->stopAdBreakLogic();
    EXPECT_EQ(r.logged("AdBreak Coroutine Stopped."), 1u);
    r.run_seconds(20);
    EXPECT_EQ(calls, c.calls_after_16s) << "nothing after the stop";
  }
}

// At half speed 4.1 real seconds are 2.05 game seconds, enough for the break at 2. By 20.3 real
// seconds, or 10.15 game seconds, the breaks at 4 and 10 have followed: the new value of 6 misses
// the timer already running and applies to the next.
TEST(AdBreak, TheBreakTimeIsScaledAndReadWhenEachTimerStarts) {
  AdsRun r;
  r.start(both_sdks());
  r.facade->setEnableAdBreak(true);
  r.facade->setAdBreakTimer(2);
  std::vector<double> at;
  r.facade->setAdBreakCallBack([&] { at.push_back(r.world.time().game_time()); }, false);
  const double started = r.world.time().game_time();
  r.world.time().set_time_scale(0.5f);
  r.run_seconds(4.1);  // two scaled seconds
  ASSERT_EQ(at.size(), 1u);
  // The next timer started with the call and keeps its 2 s; the one after reads 6.
  r.facade->setAdBreakTimer(6);
  r.run_seconds(16.2);
  ASSERT_EQ(at.size(), 3u);
  // The tolerance allows for breaks falling on frame boundaries.
  EXPECT_NEAR(at[0] - started, 2.0, 0.05);
  EXPECT_NEAR(at[1] - at[0], 2.0, 0.05);
  EXPECT_NEAR(at[2] - at[1], 6.0, 0.05);
}

// The second call comes at 2 s and starts its own 5 s timer, so its breaks fall at 7 and 12 s,
// with the next due at 17, after the 16 s run here. Had the first timer survived, it would have
// called at 5, 10 and 15 s.
TEST(AdBreak, ASecondCallReplacesTheFirstTimerSoOneStopEndsThemAll) {
  AdsRun r;
  r.start(both_sdks());
  r.facade->setEnableAdBreak(true);
  r.facade->setAdBreakTimer(5);
  int first = 0, second = 0;
  r.facade->setAdBreakCallBack([&] { ++first; }, false);
  r.run_seconds(2);
  r.facade->setAdBreakCallBack([&] { ++second; }, false);
  r.run_seconds(14);  // breaks at 7 and 12 seconds only
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  r.facade->stopAdBreakLogic();
  r.run_seconds(20);
  EXPECT_EQ(second, 2) << "no timer left running after the stop";
}

TEST(AdBreak, RefusesWhenDisabledAndHasNothingToStopBeforeAStart) {
  AdsRun r;
  r.start(both_sdks());
  // A stop without a running timer is allowed and just logs a line.
  r.facade->stopAdBreakLogic();
  EXPECT_EQ(r.logged("AdBreak Coroutine is Null so there is nothing to Stop."), 1u);
  int calls = 0;
  // The callback is turned down when it is handed over, so no timer starts and time passing cannot
  // trigger it.
  r.facade->setAdBreakCallBack([&] { ++calls; }, false);
  EXPECT_EQ(r.logged("AdBreak is Disabled..Make sure it is enabled."), 1u);
  r.run_seconds(70);
  EXPECT_EQ(calls, 0);
}

}  // namespace
