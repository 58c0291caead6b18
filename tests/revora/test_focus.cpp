// Focus changes after start-up: the resume ad's rules, its freshness, and the banners it hides.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/revora/StartupRunFixture.h"

namespace startup_test {
namespace {

using platform::AdFormat;
using platform::AdNetworkPosition;
using platform::MediationFormat;
using platform::MediationPosition;
using Placeholders = revora::Placeholders;

// Past start-up without a start-up ad (so one is loaded for resumes), on the splash scene, the
// init call made, the last full-screen ad a minute ago.
struct ResumeRun : StartupRun {
  // A document passed in replaces the default one entirely, and network then has no effect.
  explicit ResumeRun(int network = 1, std::optional<std::string> document = std::nullopt)
      : StartupRun(document ? document : startup_document(open_ads(network, true, true, 99)).text()) {}

  void start(bool init_call = true) {
    boot();
    ASSERT_TRUE(run_to_splash());
    if (init_call) facade->initRevora(AdNetworkPosition::Top, MediationPosition::TopCenter, false);
    // The init call's update check pauses resume ads while it runs; the pause ends 15 s after.
    run_seconds(16);
    // Must come last: the time is counted back from the world's present clock, so an earlier call
    // would have aged by the 16 seconds run above.
    last_ad_seconds_ago(60);
  }
  // Rewrites only the facade's record of the last ad, so 60 stores a moment 60,000 ms back. The
  // world's clock does not move.
  void last_ad_seconds_ago(double seconds) {
    engine::DateTime t = world.time().now_utc();
    t.unix_ms -= static_cast<std::int64_t>(seconds * 1000);
    facade->setlastAdShownTime(t);
  }
  // Focus lost and regained, then a second for the ad to come up.
  void leave_and_come_back() {
    // Each change gets its own frame, so the loss is seen before the return. The show delay is not
    // waited for here: callers run further time themselves.
    world.device().lose_focus();
    world.step();
    world.device().regain_focus();
    world.step();
  }
  // App-open calls of that kind ("show", "load") on either SDK.
  std::size_t app_open_calls(const char* call) {
    // The two SDKs journal an app-open ad differently, mediation by its unit ID and the ad network
    // by its format name. Adding both lets one test serve either network.
    std::size_t n = 0;
    for (const platform::JournalEntry* e : entries("mediation", call))
      if (e->field("unit") == facade->MediationOpenAdID) ++n;
    for (const platform::JournalEntry* e : entries("ads", call))
      if (e->field("format") == platform::format_name(AdFormat::AppOpen)) ++n;
    return n;
  }
  std::size_t app_open_shows() { return app_open_calls("show"); }
  std::size_t app_open_loads() { return app_open_calls("load"); }
};

// Two limits apply after an interstitial closes. At 10 s the pause of 15 s still holds, at 20 s it
// is over but the 30 s since the last ad are not, and at 31 s both have passed.
TEST(Focus, AfterAnInterstitialTheResumeAdWaitsForThePauseAndThirtySeconds) {
  struct Case {
    double seconds_after_close;
    const char* line;
    bool shown;
  };
  const std::vector<Case> cases = {
      {10, "Revora: Cannot Show Open Ads because they are Temporarily Disabled.", false},
      {20, "Revora: Cannot Show Open Ads on State Changed.True : False : True", false},
      {31, "Revora: Showing OpenAd on State Changed.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds_after_close);
    ResumeRun r;
    r.start();
    r.facade->setadTimerInter(0);
    ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::Menu));
    // Waits for the interstitial to be hidden, because the seconds in each case count from its
    // close and not from the call that showed it.
    ASSERT_TRUE(r.world.run_until([&] { return !r.entries("mediation", "hidden").empty(); }, 5));
    r.run_seconds(c.seconds_after_close);
    r.leave_and_come_back();
    EXPECT_TRUE(r.world.log().has(c.line)) << c.line;
    // The decision is logged as soon as focus returns, but the ad itself comes after a short
    // delay, so shows are counted only after another second.
    r.run_seconds(1);
    EXPECT_EQ(r.app_open_shows(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(r.facade->getPlaceholder_OpenAd(), Placeholders::Revive);
    }
  }
}

// A show delay counted on the scaled game clock would never end at scale 0, so both networks are
// tried with the clock stopped.
TEST(Focus, TheResumeAdAppearsWhileTheGameClockIsStopped) {
  for (int network : {1, 2}) {
    SCOPED_TRACE(network);
    ResumeRun r(network);
    r.start();
    r.world.time().set_time_scale(0.0f);  // a paused game or an open dialog
    r.leave_and_come_back();
    r.run_seconds(1);  // the short show delay is real time
    EXPECT_EQ(r.app_open_shows(), 1u);
  }
}

TEST(Focus, AnAdLoadedHoursAgoIsNotShownAndANewOneIsLoaded) {
  struct Case {
    int network;
    double hours_since_load;
    bool shown;
  };
  // Zero and five hours lie on either side of the freshness limit, and each network is tried with
  // both because each SDK loads its own ad.
  const std::vector<Case> cases = {{1, 0, true}, {1, 5, false}, {2, 0, true}, {2, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.network) + " after " + std::to_string(c.hours_since_load) + " h");
    ResumeRun r(c.network);
    r.start();
    // Only the wall clock moves on: the ad is judged by its load time.
    constexpr std::int64_t kStart = 1'767'225'600'000;
    // Shifts the wall clock without running any frames: 5 hours add 18,000,000 ms at once.
    r.world.time().set_start_moment(kStart + static_cast<std::int64_t>(c.hours_since_load * 3600'000));
    // Start-up has already loaded an ad, so the replacement is recognised as one load above this
    // number.
    const std::size_t loads = r.app_open_loads();
    r.leave_and_come_back();
    r.run_seconds(1);
    EXPECT_EQ(r.app_open_shows(), c.shown ? 1u : 0u);
    EXPECT_EQ(r.world.log().has("Revora: Open Ad is not Available at the moment."), !c.shown);
    if (!c.shown) {
      EXPECT_EQ(r.app_open_loads(), loads + 1) << "a fresh one is asked for";
    }
  }
}

TEST(Focus, BannersHiddenForTheResumeAdComeBackAsTheyWere) {
  struct Case {
    const char* name;
    int network;
    // Runs once both banners are up and before focus is lost. A null script changes nothing and
    // leaves the ad to open and close normally.
    std::function<void(ResumeRun&)> script;
    const char* line;
  };
  // The three ways a resume ad can end: closed, failed while presenting, or found unready after
  // the delay. The banners are taken down before the outcome is known, so every one of these paths
  // has to restore them.
  const std::vector<Case> cases = {
      {"shown and closed", 1, nullptr, "Revora: Closed app open ad"},
      {"fails to present", 1,
       [](ResumeRun& r) {
         r.mediation().policy.format(MediationFormat::AppOpen).fail_to_show.standing =
             platform::MediationPolicy::display_error();
       },
       "Revora: Failed to present the ad (reason: {0}) Ad display failed"},
      {"no longer ready after the delay", 2,
       [](ResumeRun& r) { r.ads().policy.format(AdFormat::AppOpen).expires_after = 0.5; },
       "Revora: App open ad is not ready yet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResumeRun r(c.network);
    r.start();
    r.facade->ShowBanner(Placeholders::Menu, platform::AdSize::banner(), AdNetworkPosition::Top,
                         MediationPosition::TopCenter);
    r.facade->showBigBanner(Placeholders::LevelComplete, AdNetworkPosition::BottomRight, MediationPosition::BottomRight);
    r.run_seconds(1);
    // Both must be on screen first, otherwise finding them gone later would prove nothing.
    ASSERT_TRUE(r.facade->getbannerBeingShown());
    ASSERT_TRUE(r.facade->getBigbannerBeingShown());
    if (c.script) c.script(r);
    const std::string& small = r.facade->MediationBannerUnitID;
    const std::string& big = r.facade->MediationBigBannerUnitID;

    r.leave_and_come_back();
    r.run_seconds(0.1);  // the ad is on its way: the banners are gone
    // No view at all is expected here, which is more than a view whose visible flag is off.
    EXPECT_FALSE(r.mediation().view(MediationFormat::Banner, small));
    EXPECT_FALSE(r.mediation().view(MediationFormat::MRec, big));
    EXPECT_TRUE(r.facade->getOpenAdCheck_BannerBeingShown());

    // Long enough for the ad to come up and close, or to fail, and for the banners to be put back.
    r.run_seconds(3);
    EXPECT_TRUE(r.world.log().has(c.line)) << c.line;
    const auto smallView = r.mediation().view(MediationFormat::Banner, small);
    const auto bigView = r.mediation().view(MediationFormat::MRec, big);
    // These are ASSERTs because the checks below dereference both views.
    ASSERT_TRUE(smallView);
    ASSERT_TRUE(bigView);
    EXPECT_TRUE(smallView->visible);
    EXPECT_TRUE(bigView->visible);
    // The banners come back with the positions and placements they were first asked for, so those
    // have to survive the hiding.
    EXPECT_EQ(smallView->position, MediationPosition::TopCenter);
    EXPECT_EQ(bigView->position, MediationPosition::BottomRight);
    EXPECT_EQ(r.facade->getPlaceholder_Banner(), Placeholders::Menu);
    EXPECT_EQ(r.facade->getPlaceholder_BigBanner(), Placeholders::LevelComplete);
    // The two flags mark banners waiting to return. They must be cleared on the failing paths too,
    // as must the OpenAdBG object.
    EXPECT_FALSE(r.facade->getOpenAdCheck_BannerBeingShown());
    EXPECT_FALSE(r.facade->getOpenAdCheck_BigBannerBeingShown());
    EXPECT_FALSE(r.facade->OpenAdBG->active_self());
  }
}

// A resume ad can be stopped at two stages: by the focus handling itself, or later by the
// manager's resume check. Each case names the log line that decided it, and manager_asked tells
// which stage was reached, so a check that moves to the other stage fails the test even though no
// ad is shown either way.
TEST(Focus, WhatStopsAResumeAd) {
  struct Case {
    const char* name;
    std::optional<std::string> document;  // none: the resume run's own
    bool init_call;
    std::function<void(ResumeRun&)> script;
    const char* line;     // the deciding line
    bool manager_asked;   // the hand-over to the manager's resume check happened
  };
  const std::vector<Case> cases = {
      {"before the init call", std::nullopt, false, nullptr, "Revora: The App is No Longer in Bckground", false},
      {"resume ads off", startup_document(open_ads(1, false, false)).text(), true, nullptr,
       "Revora: OpenAds OnResume are Disabled from Json", false},
      {"no document", "", true, nullptr, "Revora: OpenAds OnResume Json Object is Null. Check JSON", false},
      {"an ad on screen", std::nullopt, true, [](ResumeRun& r) { r.facade->setAdShowingAtTheMoment(true); },
       "Revora: Cannot Show Open Ads on State Changed.True : True : False", true},
      {"session below the resume session", startup_document(open_ads(1, false, true, 0, 3)).text(), true, nullptr,
       "Revora: Cannot Show Open Ads on State Changed.True : False : True", true},
      {"a banner was clicked",
       std::nullopt,
       true,
       [](ResumeRun& r) {
         // As a banner click does: pause, release, and remember the click.
         r.facade->pauseOpenAdsTemporarily();
         r.facade->enableOpenAdsWhichWereTemporarilyPaused();
         r.facade->setisBannerClicked(true);
       },
       "Revora: Cannot Show Open Ads because they are Temporarily Disabled.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResumeRun r(1, c.document);
    r.start(c.init_call);
    if (c.script) c.script(r);
    r.leave_and_come_back();
    r.run_seconds(1);
    // Expected in every case, even before the init call: it shows that the focus loss was noticed
    // and that the ad was not missing merely for want of an event.
    EXPECT_TRUE(r.world.log().has("Revora: The App is in Bckground"));
    EXPECT_TRUE(r.world.log().has(c.line)) << c.line;
    // Uses contains because a value follows this text in the log line, while the other checks
    // compare whole lines.
    EXPECT_EQ(r.world.log().contains("Revora: Pause OpenAds Value is:"), c.manager_asked);
    EXPECT_EQ(r.app_open_shows(), 0u);
  }
}

}  // namespace
}  // namespace startup_test
